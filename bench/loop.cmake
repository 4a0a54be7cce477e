# The whole game measured from inside, in a real window (bench/run.sh runs it under Xvfb).
if(TARGET pellorin_play AND TARGET pellorin_sdl)
  add_executable(loop_probe loop_probe.cpp)
  target_link_libraries(loop_probe PRIVATE pellorin_play pellorin_sdl)
endif()

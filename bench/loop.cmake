# The whole game measured from inside, in a real window (bench/run.sh runs it under Xvfb).
if(NOT WIN32)
  add_executable(loop_probe ${CMAKE_CURRENT_SOURCE_DIR}/loop_probe.cpp)
  target_link_libraries(loop_probe PRIVATE pellorin_play pellorin_sdl)
endif()

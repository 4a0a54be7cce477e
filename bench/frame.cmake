# The frame's cost against one copy of the frame buffer.
if(TARGET pellorin_game_harness)
  add_executable(frame_bench frame_bench.cpp)
  target_link_libraries(frame_bench PRIVATE pellorin_game_harness benchmark::benchmark)
endif()

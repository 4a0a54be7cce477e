# The frame's cost against one copy of the frame buffer.
add_executable(frame_bench ${CMAKE_CURRENT_SOURCE_DIR}/frame_bench.cpp)
target_link_libraries(frame_bench PRIVATE pellorin_game_harness benchmark::benchmark)

# The play screen, run headless through its real frame handler.
add_library(pellorin_game_harness STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/game_harness.h ${CMAKE_CURRENT_SOURCE_DIR}/game_harness.cpp)
target_link_libraries(pellorin_game_harness PUBLIC pellorin_play pellorin_headless)
target_compile_definitions(pellorin_game_harness PUBLIC PELLORIN_ASSETS_DIR="${PELLORIN_ASSETS_DIR}")
target_include_directories(pellorin_game_harness PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})

pellorin_add_test(unit1_test ${CMAKE_CURRENT_SOURCE_DIR}/unit1_test.cpp)
target_link_libraries(unit1_test PRIVATE pellorin_game_harness)

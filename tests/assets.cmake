# Every shipped picture and sound, checked against the rules the game relies on.
pellorin_add_test(assets_test ${CMAKE_CURRENT_SOURCE_DIR}/assets_test.cpp)
target_link_libraries(assets_test PRIVATE pellorin_platform_core)
target_compile_definitions(assets_test PRIVATE PELLORIN_ASSETS_DIR="${PELLORIN_ASSETS_DIR}")

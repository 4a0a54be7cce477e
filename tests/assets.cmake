# Every shipped picture and sound, checked against the rules the game relies on.
if(TARGET pellorin_platform_core)
  pellorin_add_test(assets_test assets_test.cpp)
  target_link_libraries(assets_test PRIVATE pellorin_platform_core)
  target_compile_definitions(assets_test PRIVATE PELLORIN_ASSETS_DIR="${PELLORIN_ASSETS_DIR}")
endif()

# Suites of the game's objects: the carpet row, the flea, the dust and the collision test.
foreach(suite carpetarray_test flea_test dust_test collision_test)
  pellorin_add_test(${suite} ${CMAKE_CURRENT_SOURCE_DIR}/${suite}.cpp)
  target_link_libraries(${suite} PRIVATE pellorin_game_objects pellorin_headless pellorin_test_support)
  target_compile_definitions(${suite} PRIVATE PELLORIN_ASSETS_DIR="${PELLORIN_ASSETS_DIR}")
endforeach()

# Suites of the platform core: pixels, pictures, image lists, clock and random numbers, the
# sound call, embedded data and the headless backend. Also the PNG writer other suites reuse.
add_library(pellorin_test_support STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/png_fixture.h ${CMAKE_CURRENT_SOURCE_DIR}/png_fixture.cpp)
target_include_directories(pellorin_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(pellorin_test_support PUBLIC pellorin_platform_core)

pellorin_add_test(bitmap_test ${CMAKE_CURRENT_SOURCE_DIR}/bitmap_test.cpp)
target_link_libraries(bitmap_test PRIVATE pellorin_platform_core)

pellorin_add_test(picture_test ${CMAKE_CURRENT_SOURCE_DIR}/picture_test.cpp)
target_link_libraries(picture_test PRIVATE pellorin_test_support pellorin_platform_core)

pellorin_add_test(imagelist_test ${CMAKE_CURRENT_SOURCE_DIR}/imagelist_test.cpp)
target_link_libraries(imagelist_test PRIVATE pellorin_platform_core)

pellorin_add_test(rtl_test ${CMAKE_CURRENT_SOURCE_DIR}/rtl_test.cpp)
target_link_libraries(rtl_test PRIVATE pellorin_platform_core)

pellorin_add_test(sound_test ${CMAKE_CURRENT_SOURCE_DIR}/sound_test.cpp)
target_link_libraries(sound_test PRIVATE pellorin_headless pellorin_test_support)

pellorin_add_test(wave_test ${CMAKE_CURRENT_SOURCE_DIR}/wave_test.cpp)
target_link_libraries(wave_test PRIVATE pellorin_test_support pellorin_platform_core)

pellorin_add_test(resources_test ${CMAKE_CURRENT_SOURCE_DIR}/resources_test.cpp)
target_link_libraries(resources_test PRIVATE pellorin_platform_core)

pellorin_add_test(headless_backend_test ${CMAKE_CURRENT_SOURCE_DIR}/headless_backend_test.cpp)
target_link_libraries(headless_backend_test PRIVATE pellorin_headless)

pellorin_add_test(region_test ${CMAKE_CURRENT_SOURCE_DIR}/region_test.cpp)
target_link_libraries(region_test PRIVATE pellorin_platform_core)

# Hostile picture files, each loaded in a child process with a deadline: POSIX only.
if(NOT WIN32)
  pellorin_add_test(picture_hostile_test ${CMAKE_CURRENT_SOURCE_DIR}/picture_hostile_test.cpp)
  target_link_libraries(picture_hostile_test PRIVATE pellorin_test_support pellorin_platform_core)
  target_compile_definitions(picture_hostile_test PRIVATE
    PELLORIN_PICTURE_REGRESSIONS_DIR="${CMAKE_CURRENT_SOURCE_DIR}/fuzz-regressions/picture_fuzz")
endif()

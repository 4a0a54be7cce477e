# The game under faults: broken files, key storms, clock jumps, an hour-long soak, sound files
# and devices that fail, and the real program without display, audio or its files.
pellorin_add_test(reliability_test ${CMAKE_CURRENT_SOURCE_DIR}/reliability_test.cpp)
target_link_libraries(reliability_test PRIVATE pellorin_game_harness pellorin_test_support)

# The soak reads the resident memory from /proc. It is labelled so that slow instrumented runs
# can leave it out. Each property takes one value here: the discovered tests' properties cannot
# carry a list.
if(NOT WIN32)
  add_executable(soak_test ${CMAKE_CURRENT_SOURCE_DIR}/soak_test.cpp)
  target_link_libraries(soak_test PRIVATE GTest::gtest GTest::gtest_main pellorin_game_harness)
  gtest_discover_tests(soak_test
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT SDL_VIDEODRIVER=dummy ENVIRONMENT_MODIFICATION SDL_AUDIODRIVER=set:dummy
      LABELS soak TIMEOUT 600
    DISCOVERY_TIMEOUT 30)
endif()

if(NOT WIN32)
  pellorin_add_test(sound_faults_test ${CMAKE_CURRENT_SOURCE_DIR}/sound_faults_test.cpp
    ${PROJECT_SOURCE_DIR}/fuzz/sound_fuzz.cpp)
  target_link_libraries(sound_faults_test PRIVATE pellorin_sdl pellorin_test_support)
  target_compile_definitions(sound_faults_test PRIVATE PELLORIN_ASSETS_DIR="${PELLORIN_ASSETS_DIR}"
    PELLORIN_SOUND_FUZZ_REGRESSIONS="${CMAKE_CURRENT_SOURCE_DIR}/fuzz-regressions/sound_fuzz")
endif()

# The real program without a display, without audio and away from its files, and with one of
# its files made hostile.
if(NOT WIN32)
  foreach(script e2e_faults e2e_hostile_files)
    pellorin_add_e2e(${script} 180)
  endforeach()
endif()

# End-to-end tests: the real program in a private X server, driven with xdotool.
if(TARGET pellorin AND NOT WIN32)
  foreach(script e2e_title e2e_play e2e_exit e2e_display_lost)
    add_test(NAME ${script} COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/${script}.sh)
    set_tests_properties(${script} PROPERTIES
      ENVIRONMENT "GAME=$<TARGET_FILE:pellorin>;ASSETS_DIR=${PELLORIN_ASSETS_DIR}"
      TIMEOUT 180)
  endforeach()
  # SIGTERM and SIGINT in each state of the game: a dozen runs, two of them to the banner.
  add_test(NAME e2e_signals COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/e2e_signals.sh)
  set_tests_properties(e2e_signals PROPERTIES
    ENVIRONMENT "GAME=$<TARGET_FILE:pellorin>;ASSETS_DIR=${PELLORIN_ASSETS_DIR}"
    TIMEOUT 400)
endif()

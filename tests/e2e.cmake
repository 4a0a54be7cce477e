# End-to-end tests: the real program in a private X server, driven with xdotool.
if(NOT WIN32)
  foreach(script e2e_title e2e_play e2e_exit e2e_display_lost)
    pellorin_add_e2e(${script} 180)
  endforeach()
  # SIGTERM and SIGINT in each state of the game: a dozen runs, two of them to the banner.
  pellorin_add_e2e(e2e_signals 400)
endif()

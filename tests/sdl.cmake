# The SDL2 backend on SDL's dummy video and audio drivers: key codes, font choice, text,
# windows, events and sound. The suite talks to SDL directly to feed it events.
if(NOT WIN32)
  pellorin_add_test(sdl_backend_test ${CMAKE_CURRENT_SOURCE_DIR}/sdl_backend_test.cpp)
  target_link_libraries(sdl_backend_test PRIVATE pellorin_sdl SDL2::SDL2)
endif()

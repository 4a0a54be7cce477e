# The native Windows backend's suite; built in the Windows cross build and run under Wine.
if(WIN32)
  pellorin_add_test(win32_backend_test ${CMAKE_CURRENT_SOURCE_DIR}/win32_backend_test.cpp)
  target_link_libraries(win32_backend_test PRIVATE pellorin_win32)
endif()

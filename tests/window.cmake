# Suites of the window layer: controls, images, labels, timers, forms and the application,
# all on the headless backend with a scripted clock.
foreach(suite control_test image_test label_test timer_test form_test application_test)
  pellorin_add_test(${suite} ${CMAKE_CURRENT_SOURCE_DIR}/${suite}.cpp ${CMAKE_CURRENT_SOURCE_DIR}/window_fixture.h)
  target_link_libraries(${suite} PRIVATE pellorin_platform_window pellorin_headless)
endforeach()
target_link_libraries(image_test PRIVATE pellorin_test_support)

# The title screen's suite: its definition and pictures, layout, menu, credits and buttons.
pellorin_add_test(unit2_test ${CMAKE_CURRENT_SOURCE_DIR}/unit2_test.cpp)
target_link_libraries(unit2_test PRIVATE pellorin_title pellorin_headless)

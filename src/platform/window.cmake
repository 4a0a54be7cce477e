# Components, controls, forms, timers and the application: the window layer the game's
# screens are built from. It reaches the window system only through backend.h.
set(window_dir ${CMAKE_CURRENT_SOURCE_DIR})
add_library(pellorin_platform_window STATIC
  ${window_dir}/object.h ${window_dir}/object.cpp
  ${window_dir}/control.h ${window_dir}/control.cpp
  ${window_dir}/image.h ${window_dir}/image.cpp
  ${window_dir}/label.h ${window_dir}/label.cpp
  ${window_dir}/button.h ${window_dir}/button.cpp
  ${window_dir}/panel.h ${window_dir}/panel.cpp
  ${window_dir}/timer.h ${window_dir}/timer.cpp
  ${window_dir}/compositor.h ${window_dir}/compositor.cpp
  ${window_dir}/form.h ${window_dir}/form.cpp
  ${window_dir}/application.h ${window_dir}/application.cpp)
target_include_directories(pellorin_platform_window PUBLIC ${window_dir})
target_link_libraries(pellorin_platform_window PUBLIC pellorin_platform_core)

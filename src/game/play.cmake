# The play screen and the program.
add_library(pellorin_play STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/unit1.h ${CMAKE_CURRENT_SOURCE_DIR}/unit1.cpp
)
target_include_directories(pellorin_play PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(pellorin_play PUBLIC pellorin_game_objects pellorin_title pellorin_platform_window)

if(WIN32)
  add_executable(pellorin WIN32 ${CMAKE_CURRENT_SOURCE_DIR}/pellorin.cpp)
  target_link_libraries(pellorin PRIVATE pellorin_play pellorin_win32)
else()
  add_executable(pellorin ${CMAKE_CURRENT_SOURCE_DIR}/pellorin.cpp)
  target_link_libraries(pellorin PRIVATE pellorin_play pellorin_sdl)
endif()

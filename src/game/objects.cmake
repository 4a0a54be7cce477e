# The game's objects: the carpet row, the flea (with the collision test) and the dust.
add_library(pellorin_game_objects STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/carpetarray.h ${CMAKE_CURRENT_SOURCE_DIR}/carpetarray.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/flea.h ${CMAKE_CURRENT_SOURCE_DIR}/flea.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/dust.h ${CMAKE_CURRENT_SOURCE_DIR}/dust.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/rounding.h
)
target_include_directories(pellorin_game_objects PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
# TObject, the root of the objects, comes from the window layer.
target_link_libraries(pellorin_game_objects PUBLIC pellorin_platform_window)

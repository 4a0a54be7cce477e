# The title screen and the five pictures compiled into it. The pictures are turned into a
# source file at build time, so a changed picture is picked up by the next build.
set(PELLORIN_TITLE_PICTURES
  title/background.png title/static.png title/sprite1.png title/sprite2.png title/sprite3.png)
set(title_picture_files "")
foreach(name IN LISTS PELLORIN_TITLE_PICTURES)
  list(APPEND title_picture_files ${PROJECT_SOURCE_DIR}/assets/${name})
endforeach()
set(title_pictures_cpp ${CMAKE_CURRENT_BINARY_DIR}/title_pictures.cpp)
add_custom_command(
  OUTPUT ${title_pictures_cpp}
  COMMAND ${CMAKE_COMMAND}
    -DOUTPUT=${title_pictures_cpp}
    -DBASE_DIR=${PROJECT_SOURCE_DIR}/assets
    "-DFILES=${PELLORIN_TITLE_PICTURES}"
    -DFUNCTION=registerTitlePictures
    -DHEADER=title_pictures.h
    -P ${PROJECT_SOURCE_DIR}/tools/embed_files.cmake
  DEPENDS ${title_picture_files} ${PROJECT_SOURCE_DIR}/tools/embed_files.cmake
  COMMENT "Embedding the title pictures"
  VERBATIM)

add_library(pellorin_title STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/unit2.h ${CMAKE_CURRENT_SOURCE_DIR}/unit2.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/unit2_form.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/title_pictures.h ${title_pictures_cpp})
target_include_directories(pellorin_title PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(pellorin_title PUBLIC pellorin_platform_window)

# Pixels, pictures, image lists, clock and random numbers, the sound call, the backend hook and
# embedded data; plus the headless backend that tests and benchmarks run on.
add_library(pellorin_platform_core STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/bitmap.h ${CMAKE_CURRENT_SOURCE_DIR}/bitmap.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/region.h ${CMAKE_CURRENT_SOURCE_DIR}/region.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/picture.h ${CMAKE_CURRENT_SOURCE_DIR}/picture.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/imagelist.h ${CMAKE_CURRENT_SOURCE_DIR}/imagelist.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/rtl.h ${CMAKE_CURRENT_SOURCE_DIR}/rtl.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/sound.h ${CMAKE_CURRENT_SOURCE_DIR}/sound.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/wave.h ${CMAKE_CURRENT_SOURCE_DIR}/wave.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/backend.h ${CMAKE_CURRENT_SOURCE_DIR}/backend.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/resources.h ${CMAKE_CURRENT_SOURCE_DIR}/resources.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/png.h ${CMAKE_CURRENT_SOURCE_DIR}/png.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/input_file.h ${CMAKE_CURRENT_SOURCE_DIR}/input_file.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/fonts.h ${CMAKE_CURRENT_SOURCE_DIR}/fonts.cpp)
target_include_directories(pellorin_platform_core PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
if(WIN32)
  target_sources(pellorin_platform_core PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/win32/png_win32.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/win32/win32_utf8.h ${CMAKE_CURRENT_SOURCE_DIR}/win32/win32_utf8.cpp)
  target_link_libraries(pellorin_platform_core PRIVATE windowscodecs ole32)
else()
  # libspng: limits on the header and on every chunk, nothing printed, and it decodes into
  # the bitmap's own memory.
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SPNG REQUIRED IMPORTED_TARGET spng)
  target_sources(pellorin_platform_core PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/png_spng.cpp)
  target_link_libraries(pellorin_platform_core PRIVATE PkgConfig::SPNG)
endif()

add_library(pellorin_headless STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/headless/headless_backend.h
  ${CMAKE_CURRENT_SOURCE_DIR}/headless/headless_backend.cpp)
target_link_libraries(pellorin_headless PUBLIC pellorin_platform_core)

// PNG decoding into a TBitmap; the one place that turns file bytes into pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "bitmap.h"

namespace platform {

// Decodes PNG bytes; `name` labels errors and must end in ".png" (any case). Raises
// EPlatformError naming the picture and the reason.
TBitmap decodePng(const std::uint8_t* data, std::size_t size, const std::string& name);
// Reads the named file (UTF-8, relative to the working directory) and decodes it; errors
// also name the working directory.
TBitmap decodePngFile(const std::string& fileName);

// The one step each system does its own way: the pixels of PNG bytes whose header has been
// checked, converted to straight-alpha 0xAARRGGBB. Returns the reason on failure, else "".
// Defined once per system: png_spng.cpp (libspng) or png_wic.cpp (Windows Imaging Component).
std::string decodePngPixels(const std::uint8_t* data, std::size_t size, TBitmap& bitmap);

// The largest picture we accept: a small multiple of the largest the game shows (1680 x 1024),
// so that a damaged header cannot ask for more than a 64 MiB bitmap.
constexpr int maxPictureSide = 8192;
constexpr std::int64_t maxPicturePixels = 16LL * 1024 * 1024;

} // namespace platform

// Test helpers that make PNG files without outside tools, and a scratch working directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bitmap.h"

namespace testing_support {

enum class PngKind {
    Rgba,    // 8-bit RGBA, alpha kept
    Rgb,     // 8-bit RGB, alpha dropped
    Palette, // 8-bit palette with a transparency chunk; at most 256 distinct pixels
};

// The bitmap as PNG bytes: zlib with stored blocks, so no compressor is needed.
std::vector<std::uint8_t> encodePng(const TBitmap& bitmap, PngKind kind = PngKind::Rgba);
// Only a signature and a header chunk claiming the given size (8-bit RGBA): enough to be
// refused early, or the start of a file put together chunk by chunk.
std::vector<std::uint8_t> pngHeaderOnly(std::uint32_t width, std::uint32_t height);
// The CRC-32 of PNG chunks (and zip files) over `size` bytes.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size);
// One chunk: length, type, body and its CRC.
std::vector<std::uint8_t> pngChunk(const char type[5], const std::vector<std::uint8_t>& body);
// A zlib stream that inflates to `count` zero bytes from about count / 160 bytes: a bomb for
// image data, made without a compressor.
std::vector<std::uint8_t> zlibOfZeros(std::uint64_t count);

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
void writePng(const std::string& path, const TBitmap& bitmap, PngKind kind = PngKind::Rgba);

// A fresh directory made the working directory for the object's lifetime, then removed;
// each test process gets its own, so suites run in parallel.
class ScopedWorkDir {
public:
    ScopedWorkDir();
    ~ScopedWorkDir();
    ScopedWorkDir(const ScopedWorkDir&) = delete;
    ScopedWorkDir& operator=(const ScopedWorkDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::string previous_;
};

} // namespace testing_support

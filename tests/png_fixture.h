// Test helpers that make PNG files without outside tools, and a scratch working directory.
#pragma once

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
// Only a signature and a header chunk claiming the given size: enough to be refused early.
std::vector<std::uint8_t> pngHeaderOnly(std::uint32_t width, std::uint32_t height);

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

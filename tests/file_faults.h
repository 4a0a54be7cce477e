// Ways a file the game reads by name can be broken, for suites that copy the real assets into
// a scratch folder and spoil one of them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "png_fixture.h"

namespace testing_support {

enum class FileFault { Missing, Empty, Truncated, RandomBytes, Directory, HugePngHeader };

inline std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void putBigEndian32(std::uint8_t* p, std::uint32_t v) {
    p[0] = std::uint8_t(v >> 24);
    p[1] = std::uint8_t(v >> 16);
    p[2] = std::uint8_t(v >> 8);
    p[3] = std::uint8_t(v);
}

// Replaces a good file by the fault: gone, empty, cut in the middle, noise of the same length,
// a folder of that name, or (for a PNG) a header that claims 60000 x 60000 pixels.
inline void breakFile(const std::filesystem::path& file, FileFault fault) {
    namespace fs = std::filesystem;
    std::vector<std::uint8_t> bytes = readBytes(file);
    ASSERT_GT(bytes.size(), 64u) << file;
    switch (fault) {
    case FileFault::Missing:
        fs::remove(file);
        return;
    case FileFault::Directory:
        fs::remove(file);
        fs::create_directory(file);
        return;
    case FileFault::Empty:
        bytes.clear();
        break;
    case FileFault::Truncated:
        bytes.resize(bytes.size() / 2);
        break;
    case FileFault::RandomBytes: {
        std::mt19937 gen(20260101u);
        for (auto& b : bytes)
            b = std::uint8_t(gen());
        break;
    }
    case FileFault::HugePngHeader:
        // A well-formed header, its CRC included, so that only the size can refuse it.
        putBigEndian32(&bytes[16], 60000);
        putBigEndian32(&bytes[20], 60000);
        putBigEndian32(&bytes[29], crc32(&bytes[12], 17));
        break;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    ASSERT_TRUE(out.good()) << file;
}

// Copies the files (not the folders) of `from` into `to`.
inline void copyFiles(const std::filesystem::path& from, const std::filesystem::path& to) {
    for (const auto& entry : std::filesystem::directory_iterator(from))
        if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), to / entry.path().filename());
}

} // namespace testing_support

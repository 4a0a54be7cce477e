// A small PNG writer for tests: CRC32, Adler32 and stored deflate blocks.
#include "png_fixture.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <stdexcept>

using platform::alphaOf;

namespace testing_support {

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

namespace {

std::uint32_t adler32(const std::vector<std::uint8_t>& data) {
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(v >> shift));
}

void putChunk(std::vector<std::uint8_t>& out, const char type[5], const std::vector<std::uint8_t>& body) {
    put32(out, std::uint32_t(body.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}

std::vector<std::uint8_t> zlibStored(const std::vector<std::uint8_t>& raw) {
    std::vector<std::uint8_t> out = {0x78, 0x01};
    std::size_t pos = 0;
    do {
        const std::size_t len = std::min<std::size_t>(raw.size() - pos, 65535);
        const bool last = pos + len == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(std::uint8_t(len));
        out.push_back(std::uint8_t(len >> 8));
        out.push_back(std::uint8_t(~len));
        out.push_back(std::uint8_t(~len >> 8));
        out.insert(out.end(), raw.begin() + std::ptrdiff_t(pos), raw.begin() + std::ptrdiff_t(pos + len));
        pos += len;
    } while (pos < raw.size());
    put32(out, adler32(raw));
    return out;
}

std::vector<std::uint8_t> header(std::uint32_t width, std::uint32_t height, std::uint8_t colourType) {
    std::vector<std::uint8_t> body;
    put32(body, width);
    put32(body, height);
    body.insert(body.end(), {8, colourType, 0, 0, 0}); // depth, type, deflate, filter, no interlace
    return body;
}

const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

} // namespace

std::vector<std::uint8_t> encodePng(const TBitmap& bitmap, PngKind kind) {
    std::vector<std::uint8_t> out(signature, signature + 8);
    const std::uint8_t type = kind == PngKind::Rgba ? 6 : kind == PngKind::Rgb ? 2 : 3;
    putChunk(out, "IHDR", header(std::uint32_t(bitmap.Width()), std::uint32_t(bitmap.Height()), type));
    std::map<Pixel, std::uint8_t> palette;
    if (kind == PngKind::Palette) {
        std::vector<std::uint8_t> plte, trns;
        for (int i = 0; i < bitmap.Width() * bitmap.Height(); ++i) {
            const Pixel p = bitmap.data()[i];
            if (palette.count(p)) continue;
            if (palette.size() == 256) throw std::runtime_error("more than 256 colours for a palette PNG");
            palette[p] = std::uint8_t(palette.size());
            plte.insert(plte.end(), {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)});
            trns.push_back(alphaOf(p));
        }
        putChunk(out, "PLTE", plte);
        putChunk(out, "tRNS", trns);
    }
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < bitmap.Height(); ++y) {
        raw.push_back(0); // filter: none
        for (int x = 0; x < bitmap.Width(); ++x) {
            const Pixel p = bitmap.pixel(x, y);
            if (kind == PngKind::Palette) {
                raw.push_back(palette[p]);
                continue;
            }
            raw.insert(raw.end(), {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)});
            if (kind == PngKind::Rgba) raw.push_back(alphaOf(p));
        }
    }
    putChunk(out, "IDAT", zlibStored(raw));
    putChunk(out, "IEND", {});
    return out;
}

std::vector<std::uint8_t> pngChunk(const char type[5], const std::vector<std::uint8_t>& body) {
    std::vector<std::uint8_t> out;
    putChunk(out, type, body);
    return out;
}

std::vector<std::uint8_t> zlibOfZeros(std::uint64_t count) {
    std::vector<std::uint8_t> out = {0x78, 0x01};
    std::uint64_t bits = 0;
    int held = 0;
    // Deflate packs bits from the lowest up; Huffman codes go in from their highest bit.
    const auto put = [&](std::uint32_t value, int n) {
        bits |= std::uint64_t(value) << held;
        for (held += n; held >= 8; held -= 8, bits >>= 8)
            out.push_back(std::uint8_t(bits));
    };
    const auto putCode = [&](std::uint32_t code, int n) {
        std::uint32_t reversed = 0;
        for (int i = 0; i < n; ++i)
            reversed |= ((code >> i) & 1u) << (n - 1 - i);
        put(reversed, n);
    };
    put(1, 1); // the last block
    put(1, 2); // fixed Huffman codes
    std::uint64_t left = count;
    if (left > 0) {
        putCode(0x30, 8); // literal 0
        --left;
    }
    for (; left >= 258; left -= 258) {
        putCode(0xC5, 8); // length 258
        putCode(0, 5);    // distance 1: the zero just written
    }
    for (; left > 0; --left)
        putCode(0x30, 8);
    putCode(0, 7); // end of block
    if (held > 0) put(0, 8 - held);
    put32(out, std::uint32_t(((count % 65521u) << 16) | 1u)); // Adler-32 of zeros
    return out;
}

std::vector<std::uint8_t> pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> out(signature, signature + 8);
    putChunk(out, "IHDR", header(width, height, 6));
    return out;
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // The name is UTF-8 on every target, also where the file system's own names are not.
    const std::u8string name(path.begin(), path.end());
    std::ofstream file(std::filesystem::path(name), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path);
}

void writePng(const std::string& path, const TBitmap& bitmap, PngKind kind) {
    writeFile(path, encodePng(bitmap, kind));
}

ScopedWorkDir::ScopedWorkDir() : previous_(std::filesystem::current_path().string()) {
#ifdef _WIN32
    // No mkdtemp here: try fresh names until one can be made.
    std::random_device seed;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        const auto candidate =
            std::filesystem::temp_directory_path() / ("pellorin-test-" + std::to_string(seed()));
        std::error_code ec;
        if (std::filesystem::create_directory(candidate, ec)) path_ = candidate.string();
    }
    if (path_.empty()) throw std::runtime_error("cannot make a scratch directory");
#else
    std::string pattern = (std::filesystem::temp_directory_path() / "pellorin-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch directory");
    path_ = pattern;
#endif
    std::filesystem::current_path(path_);
}

ScopedWorkDir::~ScopedWorkDir() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
}

} // namespace testing_support

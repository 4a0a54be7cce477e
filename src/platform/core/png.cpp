// PNG pictures: the checks every system shares (the name's extension, the header's size
// limits, the chunks' bounds, the file itself) and the error messages, around the system's
// own decoder.
#include "png.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <span>
#include <vector>

#include "input_file.h"
#include "platform_error.h"

namespace platform {
namespace {

constexpr std::uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// Signature, chunk length, "IHDR", 13 bytes of header, CRC.
constexpr std::uint32_t headerChunkLength = 13;
constexpr std::size_t headerBytes = 8 + 12 + headerChunkLength;

bool hasPngExtension(const std::string& name) {
    if (name.size() < 4) return false;
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".png";
}

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// The reason the bytes cannot be a picture we accept, or an empty string.
std::string checkHeader(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return "empty file";
    if (size < sizeof pngSignature || std::memcmp(data, pngSignature, sizeof pngSignature) != 0)
        return "not a PNG picture (bad signature)";
    if (size < headerBytes) return "truncated or corrupt picture (no complete header)";
    if (std::memcmp(data + 12, "IHDR", 4) != 0)
        return "truncated or corrupt picture (the first chunk is not IHDR)";
    if (bigEndian32(data + 8) != headerChunkLength)
        return "truncated or corrupt picture (the header chunk has the wrong length)";
    const std::uint32_t w = bigEndian32(data + 16), h = bigEndian32(data + 20);
    const std::string size_text = std::to_string(w) + " x " + std::to_string(h);
    if (w == 0 || h == 0) return "bad picture size: " + size_text;
    if (w > std::uint32_t(maxPictureSide) || h > std::uint32_t(maxPictureSide) ||
        std::int64_t(w) * std::int64_t(h) > maxPicturePixels)
        return "picture too large: " + size_text;
    return {};
}

// Where a pass of the image data starts and how far apart its pixels are: a plain picture
// is one pass, an interlaced one Adam7's seven.
struct Pass {
    std::uint64_t x, y, dx, dy;
};
constexpr Pass plainPasses[] = {{0, 0, 1, 1}};
constexpr Pass adam7Passes[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

// The bytes of filtered scanlines the header asks for; an unknown colour type counts as the
// widest (the decoder refuses it anyway).
std::uint64_t filteredImageBytes(const std::uint8_t* header) {
    const std::uint64_t w = bigEndian32(header + 16), h = bigEndian32(header + 20);
    const std::uint8_t depth = header[24], colourType = header[25];
    const std::uint64_t channels = colourType == 0 || colourType == 3 ? 1
                                   : colourType == 4                  ? 2
                                   : colourType == 2                  ? 3
                                                                      : 4;
    const std::uint64_t bitsPerPixel = channels * std::min<std::uint64_t>(depth, 16);
    const auto passes =
        header[28] == 0 ? std::span<const Pass>(plainPasses) : std::span<const Pass>(adam7Passes);
    std::uint64_t total = 0;
    for (const Pass& p : passes) {
        const std::uint64_t cols = w > p.x ? (w - p.x + p.dx - 1) / p.dx : 0;
        const std::uint64_t rows = h > p.y ? (h - p.y + p.dy - 1) / p.dy : 0;
        // Each row starts with its filter byte.
        if (cols > 0) total += rows * (1 + (cols * bitsPerPixel + 7) / 8);
    }
    return total;
}

// A chunk's type for a message: its four letters, or "a" for bytes that are no type.
std::string chunkName(const std::uint8_t* type) {
    for (int i = 0; i < 4; ++i)
        if (!std::isalpha(type[i])) return "a";
    return "the " + std::string(reinterpret_cast<const char*>(type), 4);
}

// Walks the chunks after the header, before any decoder sees them: each must fit in the file,
// and the compressed image data may be no larger than the header's pixels could need, even
// coded as badly as a real encoder codes them. So no decoder reads past the end, and no
// small picture carries data that inflates to gigabytes.
std::string checkChunks(const std::uint8_t* data, std::size_t size) {
    const std::uint64_t needed = filteredImageBytes(data);
    const std::uint64_t allowed = needed + needed / 8 + 4096;
    std::uint64_t imageData = 0;
    for (std::size_t pos = headerBytes; pos < size;) {
        if (size - pos < 8) return "the file ends inside a chunk";
        const std::uint32_t length = bigEndian32(data + pos);
        const std::uint8_t* type = data + pos + 4;
        if (std::uint64_t(length) + 12 > size - pos)
            return chunkName(type) + " chunk runs past the end of the file";
        if (std::memcmp(type, "IDAT", 4) == 0 && (imageData += length) > allowed)
            return "more image data than " + std::to_string(bigEndian32(data + 16)) + " x " +
                   std::to_string(bigEndian32(data + 20)) + " pixels need";
        if (std::memcmp(type, "IEND", 4) == 0) break;
        pos += 12 + std::size_t(length);
    }
    return {};
}

std::string loadError(const std::string& name, const std::string& where, const std::string& reason) {
    std::string text = "cannot load picture \"" + name + "\"";
    if (!where.empty()) text += " (in " + where + ")";
    return text + ": " + reason;
}

TBitmap decode(const std::uint8_t* data, std::size_t size, const std::string& name,
               const std::string& where) {
    if (!hasPngExtension(name)) throw EPlatformError(loadError(name, where, "not a PNG picture"));
    std::string reason = checkHeader(data, size);
    if (!reason.empty()) throw EPlatformError(loadError(name, where, reason));
    reason = checkChunks(data, size);
    TBitmap bitmap;
    if (reason.empty()) reason = decodePngPixels(data, size, bitmap);
    if (!reason.empty())
        throw EPlatformError(loadError(name, where, "truncated or corrupt picture (" + reason + ")"));
    bitmap.updateOpacity();
    return bitmap;
}

} // namespace

TBitmap decodePng(const std::uint8_t* data, std::size_t size, const std::string& name) {
    return decode(data, size, name, std::string());
}

TBitmap decodePngFile(const std::string& fileName) {
    const std::string where = workingDirectoryText();
    InputFile file(fileName);
    if (!file.ok()) throw EPlatformError(loadError(fileName, where, file.error()));
    if (!hasPngExtension(fileName)) throw EPlatformError(loadError(fileName, where, "not a PNG picture"));
    // The header first: a file that is no picture of ours is refused before the rest is read.
    std::vector<std::uint8_t> bytes;
    if (!file.readAll(headerBytes, checkHeader, bytes))
        throw EPlatformError(loadError(fileName, where, file.error()));
    return decode(bytes.data(), bytes.size(), fileName, where);
}

} // namespace platform

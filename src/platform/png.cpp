// PNG pictures: the checks every system shares (the name's extension, the header's size
// limits, the file itself) and the error messages, around the system's own decoder.
#include "png.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "input_file.h"
#include "picture.h"

namespace platform {
namespace {

constexpr std::uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// Signature, chunk length, "IHDR", 13 bytes of header, CRC.
constexpr std::size_t headerBytes = 33;

bool hasPngExtension(const std::string& name) {
    // Too short to hold the extension; without this test the subtraction below would wrap around.
    if (name.size() < 4) return false;
    std::string ext = name.substr(name.size() - 4);
    // Case is ignored, so "A.PNG" passes. The unsigned char parameter matters because tolower is
    // undefined for negative values other than EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".png";
}

std::uint32_t bigEndian32(const std::uint8_t* p) {
    // Each byte is widened before its shift, so a high first byte cannot overflow int. Bytes 00 00
    // 01 40 give 320.
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// The reason the bytes cannot be a picture we accept, or an empty string.
std::string checkHeader(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return "empty file";
    // The length is tested first, so memcmp never reads past a short buffer; the test for a
    // complete header guards the fixed offsets below in the same way.
    if (size < sizeof pngSignature || std::memcmp(data, pngSignature, sizeof pngSignature) != 0)
        return "not a PNG picture (bad signature)";
    if (size < headerBytes) return "truncated or corrupt picture (no complete header)";
    // Offsets 8 to 11 hold the chunk length, 12 to 15 its type, then come width and height, four
    // bytes each.
    if (std::memcmp(data + 12, "IHDR", 4) != 0)
        return "truncated or corrupt picture (the first chunk is not IHDR)";
    const std::uint32_t w = bigEndian32(data + 16), h = bigEndian32(data + 20);
    const std::string size_text = std::to_string(w) + " x " + std::to_string(h);
    if (w == 0 || h == 0) return "bad picture size: " + size_text;
    // Both sides are limited before the area, and the area is computed in 64 bits: in 32 bits,
    // 65536 x 65536 would wrap to 0 and pass.
    if (w > std::uint32_t(maxPictureSide) || h > std::uint32_t(maxPictureSide) ||
        std::int64_t(w) * std::int64_t(h) > maxPicturePixels)
        return "picture too large: " + size_text;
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
    TBitmap bitmap;
    // An empty reason means success; any other text ends up inside the exception's message.
    reason = decodePngPixels(data, size, bitmap);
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
    // Taken once up front, so that every error below can name the folder a relative name was
    // looked up in.
    const std::string where = workingDirectoryText();
    InputFile file(fileName);
    if (!file.ok()) throw EPlatformError(loadError(fileName, where, file.error()));
    if (!hasPngExtension(fileName)) throw EPlatformError(loadError(fileName, where, "not a PNG picture"));
    // The header first: a file that is no picture of ours is refused before the rest is read.
    std::vector<std::uint8_t> bytes(std::size_t(std::min<std::uint64_t>(file.size(), headerBytes)));
    if (!file.read(bytes.data(), bytes.size()))
        throw EPlatformError(loadError(fileName, where, file.error()));
    // A file shorter than a full header arrives here with just the bytes it has, and checkHeader
    // names the reason.
    const std::string reason = checkHeader(bytes.data(), bytes.size());
    if (!reason.empty()) throw EPlatformError(loadError(fileName, where, reason));
    if (!file.readRest(bytes)) throw EPlatformError(loadError(fileName, where, file.error()));
    // decode goes through the name and header checks again, now on the whole buffer, which must
    // therefore still begin with the signature.
    return decode(bytes.data(), bytes.size(), fileName, where);
}

} // namespace platform

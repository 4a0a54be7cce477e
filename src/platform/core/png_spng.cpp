// The pixels of a PNG picture through libspng, decoded straight into the bitmap's own memory
// and turned into our straight-alpha pixels in place; the checks and messages around it are
// shared (png.cpp).
#include "png.h"

#include <spng.h>

#include <memory>

namespace platform {
namespace {

// libspng keeps the metadata chunks it reads before the image (text, colour profiles and the
// like, inflated where compressed): none may be longer than this, nor all of them together.
// The pictures the game ships have none at all. libspng's own limit of 1000 such chunks
// stays: version 0.7.3 takes no other before it has read that many.
constexpr std::size_t maxChunkBytes = 1024 * 1024;
constexpr std::size_t maxChunkCacheBytes = 1024 * 1024;

struct ContextDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

std::string spngReason(int code) {
    if (code == SPNG_ECHUNK_LIMITS) return "more metadata beside the image than allowed (1 MiB, 1000 chunks)";
    if (code == SPNG_EOF) return "the file ends before the image does";
    return spng_strerror(code);
}

// RGBA bytes, as libspng writes them, become 0xAARRGGBB words in the same memory.
void rgbaBytesToPixels(TBitmap& bitmap) {
    Pixel* pixels = bitmap.writableData();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(pixels);
    const std::size_t count = std::size_t(bitmap.Width()) * std::size_t(bitmap.Height());
    for (std::size_t i = 0; i < count; ++i, bytes += 4)
        pixels[i] = (Pixel(bytes[3]) << 24) | (Pixel(bytes[0]) << 16) | (Pixel(bytes[1]) << 8) | bytes[2];
}

} // namespace

std::string decodePngPixels(const std::uint8_t* data, std::size_t size, TBitmap& bitmap) {
    Context ctx(spng_ctx_new(0));
    if (!ctx) return "out of memory";
    int code = spng_set_image_limits(ctx.get(), std::uint32_t(maxPictureSide), std::uint32_t(maxPictureSide));
    if (!code) code = spng_set_chunk_limits(ctx.get(), maxChunkBytes, maxChunkCacheBytes);
    if (!code) code = spng_set_png_buffer(ctx.get(), data, size);
    spng_ihdr ihdr{};
    if (!code) code = spng_get_ihdr(ctx.get(), &ihdr);
    std::size_t bytes = 0;
    if (!code) code = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &bytes);
    if (code) return spngReason(code);
    // The front checked the same header; this only guards the buffer the decoder fills.
    if (ihdr.width == 0 || ihdr.height == 0 || ihdr.width > std::uint32_t(maxPictureSide) ||
        ihdr.height > std::uint32_t(maxPictureSide) ||
        bytes != std::size_t(ihdr.width) * std::size_t(ihdr.height) * sizeof(Pixel))
        return "the decoder gave a size of " + std::to_string(ihdr.width) + " x " +
               std::to_string(ihdr.height);
    TBitmap decoded(int(ihdr.width), int(ihdr.height));
    code = spng_decode_image(ctx.get(), decoded.writableData(), bytes, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
    if (code) return spngReason(code);
    rgbaBytesToPixels(decoded);
    bitmap = std::move(decoded);
    return {};
}

} // namespace platform

// The pixels of a PNG picture through SDL_image's PNG loader (the kind is chosen by the
// name, so the PNG loader itself, not IMG_Load), converted to our straight-alpha pixels.
#include "png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace platform {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

SurfacePtr loadSurface(const std::uint8_t* data, std::size_t size, std::string& error) {
    static const bool ready = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    (void)ready; // IMG_LoadPNG_RW reports its own error if the PNG support is missing
    if (size > std::size_t(INT32_MAX)) {
        error = "file too large";
        return nullptr;
    }
    SDL_ClearError();
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    SurfacePtr loaded(IMG_LoadPNG_RW(rw));
    SDL_RWclose(rw);
    if (!loaded) error = IMG_GetError();
    return loaded;
}

} // namespace

std::string decodePngPixels(const std::uint8_t* data, std::size_t size, TBitmap& bitmap) {
    std::string reason;
    SurfacePtr loaded = loadSurface(data, size, reason);
    if (!loaded) return reason.empty() ? std::string("the decoder gave no reason") : reason;
    TBitmap decoded(loaded->w, loaded->h);
    // ARGB8888 is a native-endian 0xAARRGGBB word, the layout of our pixels. Plain colours
    // (with or without alpha) go straight into them; a colour key or palette transparency
    // becomes alpha on the way, which only a converted surface does.
    Uint32 key = 0;
    if (!SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) && SDL_GetColorKey(loaded.get(), &key) != 0) {
        SDL_LockSurface(loaded.get());
        const int failed = SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels,
                                             loaded->pitch, SDL_PIXELFORMAT_ARGB8888, decoded.data(),
                                             loaded->w * int(sizeof(Pixel)));
        SDL_UnlockSurface(loaded.get());
        if (failed) return SDL_GetError();
    } else {
        SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted) return SDL_GetError();
        SDL_LockSurface(converted.get());
        const auto* base = static_cast<const std::uint8_t*>(converted->pixels);
        for (int y = 0; y < converted->h; ++y)
            std::memcpy(decoded.row(y), base + std::size_t(y) * std::size_t(converted->pitch),
                        std::size_t(converted->w) * sizeof(Pixel));
        SDL_UnlockSurface(converted.get());
    }
    bitmap = std::move(decoded);
    return {};
}

} // namespace platform

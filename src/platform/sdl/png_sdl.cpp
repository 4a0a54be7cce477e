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
    if (!loaded) {
        error = IMG_GetError();
        return nullptr;
    }
    // ARGB8888 is a native-endian 0xAARRGGBB word, the layout of our pixels; a colour key
    // or palette transparency becomes alpha on the way.
    SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!converted) error = SDL_GetError();
    return converted;
}

} // namespace

std::string decodePngPixels(const std::uint8_t* data, std::size_t size, TBitmap& bitmap) {
    std::string reason;
    SurfacePtr surface = loadSurface(data, size, reason);
    if (!surface) return reason.empty() ? std::string("the decoder gave no reason") : reason;
    TBitmap decoded(surface->w, surface->h);
    SDL_LockSurface(surface.get());
    const auto* base = static_cast<const std::uint8_t*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(decoded.row(y), base + std::size_t(y) * std::size_t(surface->pitch),
                    std::size_t(surface->w) * sizeof(Pixel));
    SDL_UnlockSurface(surface.get());
    bitmap = std::move(decoded);
    return {};
}

} // namespace platform

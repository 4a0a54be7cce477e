// SDL2 windows, events and dialogs. Frames are composed on the CPU, so each window has one
// streaming texture that a present fills and puts on the screen without waiting for vsync.
#include "sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <iostream>

#include "picture.h"
#include "sdl_keys.h"

namespace platform {
namespace {

std::string sdlError() {
    return SDL_GetError();
}

// The platform's event for an SDL event; false for one the platform does not take.
bool translate(const SDL_Event& e, Event& out) {
    out = Event{};
    switch (e.type) {
    case SDL_KEYDOWN:
        out.kind = EventKind::KeyDown;
        out.window = WindowId(e.key.windowID);
        out.key = virtualKeyFromSdl(e.key.keysym.sym, e.key.keysym.scancode);
        out.repeat = e.key.repeat != 0;
        return out.key != 0;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        out.kind = e.type == SDL_MOUSEBUTTONDOWN ? EventKind::MouseDown : EventKind::MouseUp;
        out.window = WindowId(e.button.windowID);
        out.x = e.button.x;
        out.y = e.button.y;
        out.button = e.button.button;
        return out.button >= SDL_BUTTON_LEFT && out.button <= SDL_BUTTON_RIGHT;
    case SDL_WINDOWEVENT:
        out.window = WindowId(e.window.windowID);
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.kind = EventKind::Resized;
            out.width = e.window.data1;
            out.height = e.window.data2;
            // One wait can bring several sizes at once (an old one from before a maximise,
            // then the new one): give the size the window has now, so no stale size is laid out.
            if (SDL_Window* window = SDL_GetWindowFromID(e.window.windowID))
                SDL_GetWindowSize(window, &out.width, &out.height);
            return true;
        case SDL_WINDOWEVENT_CLOSE:
            out.kind = EventKind::CloseRequested;
            return true;
        case SDL_WINDOWEVENT_EXPOSED:
            out.kind = EventKind::Exposed;
            return true;
        default:
            return false;
        }
    case SDL_QUIT:
        out.kind = EventKind::Quit;
        return true;
    default:
        return false;
    }
}

bool isHeadlessDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return !driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}

} // namespace

struct SdlBackend::Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0, textureHeight = 0;

    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }

    // The texture at the frame's size, made anew when that size changes.
    bool fitTexture(int width, int height) {
        if (texture && textureWidth == width && textureHeight == height) return true;
        if (texture) SDL_DestroyTexture(texture);
        texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        textureWidth = texture ? width : 0;
        textureHeight = texture ? height : 0;
        if (texture) // the frame is the whole picture: nothing beneath it to blend with
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        return texture != nullptr;
    }
};

std::unique_ptr<Backend> makeDefaultBackend() {
    return std::make_unique<SdlBackend>();
}

SdlBackend::SdlBackend() {
    // A 64 Hz game under 60 Hz vsync would run slow.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
    // Closing the title window ends only that screen; the forms decide when the program ends.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The click that brings a window forward also presses the button under it.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        const std::string reason = sdlError();
        SDL_Quit();
        throw EPlatformError("cannot open a window: no display (SDL: " + reason + ")");
    }
    // Without a display SDL falls back to its offscreen driver on its own, and the game would
    // run unseen for ever; only a driver asked for by name may be one without a screen.
    if (!SDL_GetHint(SDL_HINT_VIDEODRIVER) && isHeadlessDriver()) {
        SDL_Quit();
        throw EPlatformError("cannot open a window: no display (is DISPLAY set?)");
    }
    SDL_StopTextInput(); // the game reads keys, not typed text
    text_ = std::make_unique<SdlText>();
    sound_ = std::make_unique<SdlSound>();
}

SdlBackend::~SdlBackend() {
    sound_.reset();
    text_.reset();
    windows_.clear();
    SDL_Quit();
}

SdlBackend::Window* SdlBackend::find(WindowId id) {
    const auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : it->second.get();
}

WindowId SdlBackend::createWindow(const std::string& title, Bounds bounds, bool borderless) {
    auto w = std::make_unique<Window>();
    const Uint32 flags = SDL_WINDOW_HIDDEN | (borderless ? SDL_WINDOW_BORDERLESS : 0);
    w->window = SDL_CreateWindow(title.c_str(), bounds.left, bounds.top, std::max(1, bounds.width),
                                 std::max(1, bounds.height), flags);
    if (!w->window) throw EPlatformError("cannot open the window \"" + title + "\": " + sdlError());
    w->renderer = SDL_CreateRenderer(w->window, -1, SDL_RENDERER_ACCELERATED);
    if (!w->renderer) w->renderer = SDL_CreateRenderer(w->window, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer) throw EPlatformError("cannot draw in the window \"" + title + "\": " + sdlError());
    const WindowId id = WindowId(SDL_GetWindowID(w->window));
    windows_[id] = std::move(w);
    return id;
}

void SdlBackend::showWindow(WindowId window, bool maximized) {
    Window* w = find(window);
    if (!w) return;
    if (maximized) {
        // Without a window manager the maximised flag alone changes nothing: size it ourselves.
        const Bounds usable = usableScreenBounds();
        if (usable.width > 0 && usable.height > 0) {
            SDL_SetWindowPosition(w->window, usable.left, usable.top);
            SDL_SetWindowSize(w->window, usable.width, usable.height);
        }
    }
    SDL_ShowWindow(w->window);
    if (maximized) SDL_MaximizeWindow(w->window);
    SDL_RaiseWindow(w->window);
}

void SdlBackend::hideWindow(WindowId window) {
    if (Window* w = find(window)) SDL_HideWindow(w->window);
}

void SdlBackend::setWindowBounds(WindowId window, Bounds bounds) {
    if (Window* w = find(window)) {
        SDL_SetWindowPosition(w->window, bounds.left, bounds.top);
        SDL_SetWindowSize(w->window, std::max(1, bounds.width), std::max(1, bounds.height));
    }
}

Bounds SdlBackend::windowBounds(WindowId window) {
    Bounds bounds;
    if (Window* w = find(window)) {
        SDL_GetWindowPosition(w->window, &bounds.left, &bounds.top);
        SDL_GetWindowSize(w->window, &bounds.width, &bounds.height);
    }
    return bounds;
}

void SdlBackend::destroyWindow(WindowId window) {
    windows_.erase(window);
}

void SdlBackend::present(WindowId window, const TBitmap& frame) {
    Window* w = find(window);
    const int width = frame.Width(), height = frame.Height();
    if (!w || width <= 0 || height <= 0 || !w->fitTexture(width, height)) return;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(w->texture, nullptr, &pixels, &pitch) != 0) return;
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<Uint8*>(pixels) + std::size_t(y) * std::size_t(pitch), frame.row(y),
                    std::size_t(width) * sizeof(Pixel));
    SDL_UnlockTexture(w->texture);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(w->renderer, &outW, &outH);
    if (outW != width || outH != height) { // the window has changed size: no stale pixels beside the frame
        SDL_SetRenderDrawColor(w->renderer, 0, 0, 0, 255);
        SDL_RenderClear(w->renderer);
    }
    const SDL_Rect dest{0, 0, width, height};
    SDL_RenderCopy(w->renderer, w->texture, nullptr, &dest);
    SDL_RenderPresent(w->renderer);
}

Bounds SdlBackend::usableScreenBounds() {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(0, &r) != 0 && SDL_GetDisplayBounds(0, &r) != 0) return {};
    return {r.x, r.y, r.w, r.h};
}

bool SdlBackend::waitEvent(Event& event, int timeoutMs) {
    // Events the platform does not take use up the same wait, not a fresh one each.
    const Uint64 deadline = SDL_GetTicks64() + Uint64(std::max(0, timeoutMs));
    for (;;) {
        SDL_Event e;
        int got = 0;
        if (timeoutMs < 0) {
            got = SDL_WaitEvent(&e);
        } else {
            const Uint64 now = SDL_GetTicks64();
            got = SDL_WaitEventTimeout(&e, now >= deadline ? 0 : int(deadline - now));
        }
        if (!got) return false;
        if (translate(e, event)) return true;
    }
}

TextMetrics SdlBackend::measureText(const std::string& utf8, const FontSpec& font) {
    return text_->measure(utf8, font);
}

TBitmap SdlBackend::renderText(const std::string& utf8, const FontSpec& font, TColor color) {
    return text_->render(utf8, font, color);
}

void SdlBackend::playSound(const std::string& fileName) {
    sound_->play(fileName);
}

bool SdlBackend::showError(const std::string& title, const std::string& message) {
    std::cerr << title << ": " << message << std::endl;
    if (isHeadlessDriver()) return false; // no one to ask: end
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Go on"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "End"},
    };
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_ERROR | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                 nullptr,
                                 title.c_str(),
                                 message.c_str(),
                                 SDL_arraysize(buttons),
                                 buttons,
                                 nullptr};
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) return false;
    return pressed == 1;
}

} // namespace platform

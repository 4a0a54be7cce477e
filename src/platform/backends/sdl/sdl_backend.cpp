// SDL2 windows, events and dialogs. Frames are composed on the CPU, so a present copies one
// into the window's own surface and shows it, never waiting for vsync.
#include "sdl_backend.h"

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

struct _XDisplay; // Xlib's Display, only passed through here

#include "platform_error.h"
#include "sdl_keys.h"

namespace platform {
namespace {

std::string sdlError() {
    return SDL_GetError();
}

// The X server went away under the game (the session ended, the server was stopped): end at
// once. Xlib's own handler calls exit(), and the clean-up on the way asks the dead server to
// take our windows down and waits for its answer for ever, spinning a core.
int endWithTheXServer(_XDisplay*) {
    static const char message[] = "the X server went away: the game ends\n";
    const ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
    (void)written;
    _exit(1);
}

bool onX11() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "x11") == 0;
}

// A function of Xlib, which is SDL's and loaded already under X11 (SDL keeps it loaded, so
// the function stays valid); null elsewhere.
template <class F> F* xlibFunction(const char* name) {
    if (!onX11()) return nullptr;
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!xlib) return nullptr;
    auto* function = reinterpret_cast<F*>(dlsym(xlib, name));
    dlclose(xlib);
    return function;
}

void endWithTheXServerIfLost() {
    using Handler = int (*)(_XDisplay*);
    if (auto* set = xlibFunction<Handler(Handler)>("XSetIOErrorHandler")) set(endWithTheXServer);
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

// Frames are true colour, and on a screen with a colour palette SDL shows them black, without
// a word: the game refuses such a screen at its start, before any window or dialog is drawn.
void requireTrueColour() {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || SDL_BYTESPERPIXEL(mode.format) >= 2) return;
    const int bits = int(SDL_BITSPERPIXEL(mode.format)); // 0 for an indexed X11 screen
    SDL_Quit();
    throw EPlatformError("cannot draw on this screen: it has " +
                         (bits > 0 ? std::to_string(bits) : std::string("fewer than 16")) +
                         " bits a pixel, and the game needs at least 16 (thousands of colours)");
}

// Whether the X server has the Unicode core fonts SDL's X11 message box draws its text with.
bool xServerHasCoreFonts() {
    auto* open = xlibFunction<_XDisplay*(const char*)>("XOpenDisplay");
    auto* list = xlibFunction<char**(_XDisplay*, const char*, int, int*)>("XListFonts");
    auto* freeNames = xlibFunction<int(char**)>("XFreeFontNames");
    auto* close = xlibFunction<int(_XDisplay*)>("XCloseDisplay");
    if (!open || !list || !freeNames || !close) return true; // cannot tell
    _XDisplay* display = open(nullptr);
    if (!display) return true;
    int count = 0;
    if (char** names = list(display, "-*-*-*-*-*--*-*-*-*-*-*-iso10646-1", 1, &count)) freeNames(names);
    close(display);
    return count > 0;
}

// Why SDL could not show its message box. Under X11 it shows the box from a helper process,
// whose error stays there; the usual cause is an X server without its core fonts.
std::string whyNoDialog() {
    if (onX11() && !xServerHasCoreFonts())
        return "the X server has no core fonts to draw it with; on Debian they come with xfonts-base";
    const std::string error = SDL_GetError();
    return error.empty() ? "SDL could not show it" : "SDL: " + error;
}

} // namespace

struct SdlBackend::Window {
    SDL_Window* window = nullptr;
    // The surface the last whole frame went to: a part may only go to that same surface.
    SDL_Surface* shown = nullptr;
    int shownWidth = 0, shownHeight = 0;
    std::vector<SDL_Rect> rects; // of the last partial present, kept for its memory

    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() {
        if (window) SDL_DestroyWindow(window);
    }
};

std::unique_ptr<Backend> makeDefaultBackend() {
    return std::make_unique<SdlBackend>();
}

SdlBackend::SdlBackend() {
    // The frame goes to the window's surface, which never waits for vsync (a 64 Hz game under
    // 60 Hz vsync would run slow); ask for no GL surface either.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Closing the title window ends only that screen; the forms decide when the program ends.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The click that brings a window forward also presses the button under it.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL's own handlers would leave a signal waiting while its message box is up.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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
    requireTrueColour();
    endWithTheXServerIfLost();
    signals_ = std::make_unique<SignalWatch>();
    SDL_StopTextInput(); // the game reads keys, not typed text
    text_ = std::make_unique<SdlText>();
    sound_ = std::make_unique<SdlSound>();
}

SdlBackend::~SdlBackend() {
    sound_.reset();
    text_.reset();
    windows_.clear();
    signals_.reset(); // while SDL still takes the events its thread may push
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

namespace {

// Copies the part `area` (clipped to both) of the frame into the surface.
void copyInto(SDL_Surface* surface, const TBitmap& frame, SDL_Rect area) {
    SDL_Rect all{0, 0, std::min(frame.Width(), surface->w), std::min(frame.Height(), surface->h)};
    if (!SDL_IntersectRect(&all, &area, &area)) return;
    auto* base = static_cast<Uint8*>(surface->pixels) + std::size_t(area.y) * std::size_t(surface->pitch);
    const Uint32 format = surface->format->format;
    if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) {
        // Our pixels are native 0xAARRGGBB words: the layout of both (RGB888 ignores the top byte).
        for (int y = 0; y < area.h; ++y)
            std::memcpy(base + std::size_t(y) * std::size_t(surface->pitch) + std::size_t(area.x) * 4,
                        frame.row(area.y + y) + area.x, std::size_t(area.w) * sizeof(Pixel));
    } else {
        const int bytes = surface->format->BytesPerPixel;
        SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_ARGB8888, frame.row(area.y) + area.x,
                          frame.Width() * int(sizeof(Pixel)), format, base + std::size_t(area.x) * bytes,
                          surface->pitch);
    }
}

// The whole frame into the surface, and black beside it where the window is larger.
void copyWhole(SDL_Surface* surface, const TBitmap& frame) {
    copyInto(surface, frame, SDL_Rect{0, 0, frame.Width(), frame.Height()});
    if (surface->w > frame.Width() || surface->h > frame.Height()) {
        const SDL_Rect right{frame.Width(), 0, surface->w - frame.Width(), surface->h};
        const SDL_Rect below{0, frame.Height(), frame.Width(), surface->h - frame.Height()};
        SDL_FillRect(surface, &right, SDL_MapRGB(surface->format, 0, 0, 0));
        SDL_FillRect(surface, &below, SDL_MapRGB(surface->format, 0, 0, 0));
    }
}

} // namespace

// The frame is composed on the CPU already, so it goes straight into the window's own
// surface: one copy of the changed parts, or none when the form composed it there, then the
// window system shows them (shared memory under X11). A GPU renderer would only add a second
// copy, and under a software GL it costs a core.
void SdlBackend::present(WindowId window, const TBitmap& frame, const std::vector<Bounds>& changed) {
    Window* w = find(window);
    if (!w || frame.Width() <= 0 || frame.Height() <= 0) return;
    SDL_Surface* surface = SDL_GetWindowSurface(w->window); // made anew after a resize
    if (!surface) return;
    if (frame.data() == surface->pixels) {
        w->shown = nullptr; // a frame copied in later must cover all of the surface again
        showParts(*w, changed);
        return;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    // A new surface (first show, a resize) holds nothing yet: it gets the whole frame.
    const bool kept = surface == w->shown && surface->w == w->shownWidth && surface->h == w->shownHeight &&
                      frame.Width() == surface->w && frame.Height() == surface->h;
    if (kept) {
        for (const Bounds& area : changed)
            copyInto(surface, frame, SDL_Rect{area.left, area.top, area.width, area.height});
    } else {
        copyWhole(surface, frame);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (kept) {
        showParts(*w, changed);
    } else {
        SDL_UpdateWindowSurface(w->window);
        w->shown = surface;
        w->shownWidth = surface->w;
        w->shownHeight = surface->h;
    }
}

// One update for all parts: the window system is waited for once, not once per part.
void SdlBackend::showParts(Window& w, const std::vector<Bounds>& areas) {
    w.rects.clear();
    for (const Bounds& area : areas)
        w.rects.push_back(SDL_Rect{area.left, area.top, area.width, area.height});
    if (!w.rects.empty()) SDL_UpdateWindowSurfaceRects(w.window, w.rects.data(), int(w.rects.size()));
}

// The window's surface is our frame's own layout when it has 32-bit pixels in 0xAARRGGBB
// order (or without the alpha byte), rows without gaps, and needs no locking.
Pixel* SdlBackend::frameMemory(WindowId window, int width, int height) {
    Window* w = find(window);
    if (!w || width <= 0 || height <= 0) return nullptr;
    SDL_Surface* surface = SDL_GetWindowSurface(w->window);
    if (!surface || surface->w != width || surface->h != height || SDL_MUSTLOCK(surface)) return nullptr;
    const Uint32 format = surface->format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return nullptr;
    if (surface->pitch != width * int(sizeof(Pixel))) return nullptr;
    return static_cast<Pixel*>(surface->pixels);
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
        if (translate(e, event)) {
            if (event.kind == EventKind::Quit) event.signal = signals_->received();
            return true;
        }
    }
}

ErrorAnswer SdlBackend::showError(const std::string& title, const std::string& error) {
    if (const int signal = signals_->received()) return {ErrorAnswer::Interrupted, {}, signal};
    if (isHeadlessDriver()) return {ErrorAnswer::NotShown, "there is no display to show it on", 0};
    constexpr int goOn = 1, end = 0;
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, goOn, "Go on"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, end, "End"},
    };
    const std::string message = error + "\n\nChoose \"" + buttons[0].text + "\" to carry on, or \"" +
                                buttons[1].text + "\" to end the program.";
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_ERROR | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                 nullptr,
                                 title.c_str(),
                                 message.c_str(),
                                 SDL_arraysize(buttons),
                                 buttons,
                                 nullptr};
    int pressed = -1;
    SDL_ClearError();
    int shown = 0;
    {
        const SignalWatch::Dialog open;
        shown = SDL_ShowMessageBox(&box, &pressed);
    }
    if (const int signal = signals_->received()) return {ErrorAnswer::Interrupted, {}, signal};
    if (shown != 0) return {ErrorAnswer::NotShown, whyNoDialog(), 0};
    return {pressed == goOn ? ErrorAnswer::GoOn : ErrorAnswer::End, {}, 0};
}

} // namespace platform

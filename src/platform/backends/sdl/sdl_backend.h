// The backend the game runs on: SDL2 windows with a software frame upload, SDL events
// translated for the platform's loop, fontconfig + SDL_ttf text, sound on an SDL audio device.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "backend.h"
#include "sdl_signals.h"
#include "sdl_text.h"
#include "sound_sdl.h"

namespace platform {

// The window system and the dialog are SDL video's; text and sound are services of their own.
class SdlBackend : public Backend, public WindowSystem, public DialogService {
public:
    // Starts SDL's video and takes SIGINT and SIGTERM over (see SignalWatch); raises
    // EPlatformError when there is no display to open windows on, or one the game cannot draw
    // on (fewer than 16 bits a pixel).
    SdlBackend();
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    WindowSystem& windowSystem() override { return *this; }
    SdlText& text() override { return *text_; }
    SdlSound& sound() override { return *sound_; }
    DialogService& dialogs() override { return *this; }

    WindowId createWindow(const std::string& title, Bounds bounds, bool borderless) override;
    void showWindow(WindowId window, bool maximized) override;
    void hideWindow(WindowId window) override;
    void setWindowBounds(WindowId window, Bounds bounds) override;
    Bounds windowBounds(WindowId window) override;
    void destroyWindow(WindowId window) override;
    // Copies the changed parts into the window's surface (nothing when the frame was composed
    // there: see frameMemory) and shows them in one update.
    void present(WindowId window, const TBitmap& frame, const std::vector<Bounds>& changed) override;
    // The window's surface, where it has our pixel layout (under X11, shared memory).
    Pixel* frameMemory(WindowId window, int width, int height) override;
    Bounds usableScreenBounds() override;

    bool waitEvent(Event& event, int timeoutMs) override;

    // SDL's message box with "Go on" and "End"; a signal takes it down (Interrupted).
    ErrorAnswer showError(const std::string& title, const std::string& error) override;

private:
    struct Window;
    Window* find(WindowId id);
    static void showParts(Window& w, const std::vector<Bounds>& areas);

    std::map<WindowId, std::unique_ptr<Window>> windows_;
    std::unique_ptr<SignalWatch> signals_;
    std::unique_ptr<SdlText> text_;
    std::unique_ptr<SdlSound> sound_;
};

} // namespace platform

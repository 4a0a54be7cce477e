// The native Windows backend: top-level windows that show the composed frame through GDI,
// the message queue turned into our events, GDI text, winmm sound and the system's message box.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "backend.h"
#include "win32_sound.h"
#include "win32_text.h"

struct HWND__; // the window handle type of <windows.h>, which only our sources include

namespace platform::win32 {

// The window system and the dialog are user32's; text and sound are services of their own.
class Win32Backend : public Backend, public WindowSystem, public DialogService {
public:
    // Raises EPlatformError on a screen the game cannot draw on (fewer than 16 bits a pixel).
    Win32Backend();
    ~Win32Backend() override;
    Win32Backend(const Win32Backend&) = delete;
    Win32Backend& operator=(const Win32Backend&) = delete;

    WindowSystem& windowSystem() override { return *this; }
    GdiText& text() override { return text_; }
    Win32Sound& sound() override { return sound_; }
    DialogService& dialogs() override { return *this; }

    // Borderless windows are popups; others get a caption and frame around the asked client
    // size. Bounds are the outer window's screen position and the client size.
    WindowId createWindow(const std::string& title, Bounds bounds, bool borderless) override;
    // A maximised window fills the work area (the screen less the task bar).
    void showWindow(WindowId window, bool maximized) override;
    void hideWindow(WindowId window) override;
    void setWindowBounds(WindowId window, Bounds bounds) override;
    Bounds windowBounds(WindowId window) override;
    void destroyWindow(WindowId window) override;
    // Sends only the changed parts to the window (all of it when the window kept no frame of
    // that size), from the window's memory, which WM_PAINT paints from too.
    void present(WindowId window, const TBitmap& frame, const std::vector<Bounds>& changed) override;
    // The window's memory, which the form composes in: a present then copies nothing.
    Pixel* frameMemory(WindowId window, int width, int height) override;
    Bounds usableScreenBounds() override;

    // Dispatches waiting messages to the window procedure, which queues our events; with none
    // queued it sleeps in MsgWaitForMultipleObjects until a message comes or the time is up.
    bool waitEvent(Event& event, int timeoutMs) override;

    // The system's message box, its OK and Cancel renamed "Go on" and "End".
    ErrorAnswer showError(const std::string& title, const std::string& error) override;

    // The window handle behind an id (nullptr for an unknown one), for tests.
    HWND__* handle(WindowId window) const;

    // What a window's GWLP_USERDATA points at: who handles its messages, under which id.
    struct Route {
        Win32Backend* backend = nullptr;
        WindowId id = 0;
    };
    // Called by the window procedure with a message of one of our windows; true when handled.
    bool handleMessage(WindowId window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

private:
    struct Window {
        Route route;
        HWND__* hwnd = nullptr;
        bool borderless = true;
        TBitmap memory; // what the window shows: the form composes here, WM_PAINT paints from here
    };
    Window* find(WindowId window);
    void moveWindow(Window& w, Bounds bounds);
    void paint(WindowId window);

    std::map<WindowId, std::unique_ptr<Window>> windows_;
    WindowId nextId_ = 1;
    std::deque<Event> events_;
    // Set while we move, size, show or hide a window ourselves: the window system's reports
    // of our own changes are not news to the form that asked for them.
    int ownChange_ = 0;
    GdiText text_;
    Win32Sound sound_;
};

} // namespace platform::win32

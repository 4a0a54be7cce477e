// The few services a target gives the platform layer, each on its own: the window system
// (windows, presenting a frame, events, screen bounds), text, one voice of sound and an error
// dialog. One backend per target under backends/ (sdl or win32 for the game, headless for
// tests and benchmarks); the platform core reaches the current one through platform::backend().
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bitmap.h"

namespace platform {

struct Bounds {
    int left = 0, top = 0, width = 0, height = 0;
};

using WindowId = int;

// Exposed: the window system lost what the window showed; the last frame is to be presented again.
enum class EventKind { None, KeyDown, MouseDown, MouseUp, Resized, CloseRequested, Quit, Exposed };

struct Event {
    EventKind kind = EventKind::None;
    WindowId window = 0;
    int key = 0;               // KeyDown: Windows virtual-key code (virtual_keys.h)
    bool repeat = false;       // KeyDown: an auto-repeat of a held key
    int x = 0, y = 0;          // MouseDown/MouseUp: client coordinates
    int button = 0;            // MouseDown/MouseUp: 1 left, 2 middle, 3 right
    int width = 0, height = 0; // Resized: the new client size
    int signal = 0; // Quit: the signal (SIGINT, SIGTERM) that asked for it; 0: the window system did
};

struct FontSpec {
    std::string name;     // as the form asks for it; the backend substitutes absent fonts
    int pixelHeight = 16; // em height in pixels
    bool bold = false;
};

// What became of an error dialog: the player's answer, or why there was none.
struct ErrorAnswer {
    enum Kind { GoOn, End, NotShown, Interrupted };
    Kind kind = End;
    std::string whyNotShown; // NotShown: why the window system could not show it
    int signal = 0;          // Interrupted: the signal that ends the program and took the dialog down
};

struct TextMetrics {
    int width = 0, height = 0; // the size a label of this text takes on one line
};

// Windows, presenting frames on them, and the events they bring.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // A new window is hidden. A new window is hidden. Bounds are screen position and client size.
    virtual WindowId createWindow(const std::string& title, Bounds bounds, bool borderless) = 0;
    // Shows the window; maximized fills the usable screen bounds, also without a window manager.
    virtual void showWindow(WindowId window, bool maximized) = 0;
    virtual void hideWindow(WindowId window) = 0;
    virtual void setWindowBounds(WindowId window, Bounds bounds) = 0;
    // The window's real position and client size as the window system has it now.
    virtual Bounds windowBounds(WindowId window) = 0;
    virtual void destroyWindow(WindowId window) = 0;
    // The one way a frame reaches the screen: `frame` is the window's whole client area as it
    // is to look now, and `changed` the parts of it that differ from the last present to this
    // window (the whole frame as one part when all of it is new). A backend puts at least those
    // parts on the screen, and all of the frame where it cannot tell what the screen holds (a
    // first present, new window memory); it keeps what it needs to paint the window again.
    virtual void present(WindowId window, const TBitmap& frame, const std::vector<Bounds>& changed) = 0;
    // Memory of the backend's own that the form may compose the frame in, so that a present
    // copies nothing: the window's pixels (0xAARRGGBB, rows one after another without gaps) when
    // they are exactly width x height, else null (the form keeps a frame of its own). Valid
    // until the window changes size; memory at another address than before holds nothing yet.
    // The frame composed there goes to the screen through present, as any other.
    virtual Pixel* frameMemory(WindowId window, int width, int height) = 0;
    virtual Bounds usableScreenBounds() = 0;

    // Waits until an event comes or timeoutMs has passed (0: just look; negative: no limit).
    // Returns false on timeout.
    virtual bool waitEvent(Event& event, int timeoutMs) = 0;
};

// Text on one line in a named font: its size, and the text drawn in `color` on a transparent
// bitmap of that size.
class TextService {
public:
    virtual ~TextService() = default;
    virtual TextMetrics measureText(const std::string& utf8, const FontSpec& font) = 0;
    virtual TBitmap renderText(const std::string& utf8, const FontSpec& font, TColor color) = 0;
};

// One voice of sound.
class SoundService {
public:
    virtual ~SoundService() = default;
    // Starts the named sound file from the working directory, stopping the one playing.
    // Never throws, never waits; a file that cannot be played gives silence. Every backend
    // takes the file through a SoundBank (wave.h), so each reads, checks and reports alike.
    virtual void playSound(const std::string& fileName) = 0;
};

// The error dialog.
class DialogService {
public:
    virtual ~DialogService() = default;
    // Shows `error` in a dialog that asks whether to go on, in a question that names the
    // dialog's own buttons. Prints nothing: the caller says on standard error what the error
    // was and, when no dialog could be shown, what happens instead.
    virtual ErrorAnswer showError(const std::string& title, const std::string& error) = 0;
};

// What one target gives the platform: its window system and the services beside it, each
// reached on its own, so that one can be replaced or wrapped without the others. Every
// backend fills in all four.
class Backend {
public:
    virtual ~Backend() = default;
    virtual WindowSystem& windowSystem() = 0;
    virtual TextService& text() = 0;
    virtual SoundService& sound() = 0;
    virtual DialogService& dialogs() = 0;
};

// The backend in use. Installing one replaces (and destroys) the one before.
Backend& backend();
void setBackend(std::unique_ptr<Backend> backend);
bool hasBackend();
// All of a frame as the one changed part, for a present of a frame that is new throughout.
std::vector<Bounds> wholeFrame(const TBitmap& frame);
// Puts the parts `areas` of `frame` on `kept`, a bitmap of the same size: how a backend keeps
// what its window shows.
void copyAreas(TBitmap& kept, const TBitmap& frame, const std::vector<Bounds>& areas);
// The backend a program gets when it installs none: defined once per backend library, so
// linking the SDL library gives real windows and linking the headless one gives none.
std::unique_ptr<Backend> makeDefaultBackend();

} // namespace platform

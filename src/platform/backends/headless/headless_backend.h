// A backend with no window system and no audio: it records what the platform asks of it, so
// tests and benchmarks can run the real loops and look at frames, sounds and dialogs.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "backend.h"
#include "wave.h"

namespace platform {

// One object gives every service, so a test can replace any call of any service by deriving.
class HeadlessBackend : public Backend,
                        public WindowSystem,
                        public TextService,
                        public SoundService,
                        public DialogService {
public:
    struct Window {
        WindowId id = 0;
        std::string title;
        Bounds bounds;
        bool borderless = false;
        bool shown = false;
        bool maximized = false;
        bool destroyed = false;
        int presents = 0;
        TBitmap lastFrame;             // what the window shows, as a screen would keep it
        std::vector<Bounds> lastAreas; // the parts the last present put there
        TBitmap memory;                // the window's frame memory, when it is offered
    };

    WindowSystem& windowSystem() override { return *this; }
    TextService& text() override { return *this; }
    SoundService& sound() override { return *this; }
    DialogService& dialogs() override { return *this; }

    WindowId createWindow(const std::string& title, Bounds bounds, bool borderless) override;
    void showWindow(WindowId window, bool maximized) override;
    void hideWindow(WindowId window) override;
    void setWindowBounds(WindowId window, Bounds bounds) override;
    Bounds windowBounds(WindowId window) override;
    void destroyWindow(WindowId window) override;
    // Puts the changed parts on the picture the window keeps, as a real window would; all of
    // the frame when the window has no picture of its size yet.
    void present(WindowId window, const TBitmap& frame, const std::vector<Bounds>& changed) override;
    // Frame memory of the window's own, if offered (see offerFrameMemory).
    Pixel* frameMemory(WindowId window, int width, int height) override;
    Bounds usableScreenBounds() override { return usableScreen_; }

    // Pops the next queued event. With none queued it returns false at once; if a scripted
    // clock is installed it first moves that clock on by timeoutMs (when positive), so that
    // timer-driven loops run at full speed without sleeping.
    bool waitEvent(Event& event, int timeoutMs) override;

    // Text of a fixed size per code point; drawn as solid cells with a one-pixel gap.
    TextMetrics measureText(const std::string& utf8, const FontSpec& font) override;
    TBitmap renderText(const std::string& utf8, const FontSpec& font, TColor color) override;

    // Records the name, and reads and checks the file as a real backend would (saying once on
    // standard error when it cannot be played), so the game's tests need no sound files.
    void playSound(const std::string& fileName) override;
    // Records the error and gives the answer set by setErrorAnswer (go on, by default).
    ErrorAnswer showError(const std::string& title, const std::string& error) override;

    // What tests set and read.
    void setUsableScreenBounds(Bounds bounds) { usableScreen_ = bounds; }
    // Lets forms compose straight into memory of each window, as the SDL backend does.
    void offerFrameMemory(bool offer) { offerMemory_ = offer; }
    // Gives the window new frame memory holding nothing, and blanks what it shows, as a window
    // system may after a resize.
    void renewFrameMemory(WindowId window);
    // The same, with the new memory at the old address: nothing tells it from the old one.
    void blankFrameMemory(WindowId window);
    void pushEvent(const Event& event) { events_.push_back(event); }
    std::size_t pendingEvents() const { return events_.size(); }
    // The windows made so far, destroyed ones included; nullptr for an unknown id.
    const Window* window(WindowId id) const;
    const std::map<WindowId, Window>& windows() const { return windows_; }
    // What the window shows from the presents so far (0 x 0 before the first), and how many
    // there were.
    const TBitmap& lastFrame(WindowId id) const;
    int presentCount(WindowId id) const;
    const std::vector<std::string>& sounds() const { return sounds_; }
    void clearSounds() { sounds_.clear(); }
    const std::vector<std::pair<std::string, std::string>>& errors() const { return errors_; }
    void setErrorAnswer(bool goOn) { errorAnswer_.kind = goOn ? ErrorAnswer::GoOn : ErrorAnswer::End; }
    void setErrorAnswer(const ErrorAnswer& answer) { errorAnswer_ = answer; }

private:
    Window* find(WindowId id);

    std::map<WindowId, Window> windows_;
    WindowId nextId_ = 1;
    Bounds usableScreen_{0, 0, 1920, 1080};
    std::deque<Event> events_;
    std::vector<std::string> sounds_;
    SoundBank soundBank_;
    std::vector<std::pair<std::string, std::string>> errors_;
    ErrorAnswer errorAnswer_{ErrorAnswer::GoOn, {}, 0};
    bool offerMemory_ = false;
};

} // namespace platform

// The headless backend: windows as records, frames kept as copies, events from a queue.
#include "headless_backend.h"

#include <algorithm>

#include "rtl.h"

namespace platform {
namespace {

// Counts the bytes that start a code point, so a two-byte letter such as C3 A9 adds one. The bytes
// are not validated: a stray continuation byte adds nothing.
int codePoints(const std::string& utf8) {
    int count = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0u) != 0x80u) // continuation bytes belong to the code point before
            ++count;
    return count;
}

int cellWidth(const FontSpec& font) {
    // Multiplying before dividing matters, as 11 / 20 alone is 0 in integers. A 32-pixel font
    // gives 352 / 20 = 17; a 1-pixel font gives 0.
    return font.pixelHeight * 11 / 20;
}
int lineHeight(const FontSpec& font) {
    return font.pixelHeight * 23 / 20;
}

} // namespace

// The SDL backend defines this same function, so a program links one of the two.
// TApplication::Initialize calls it only when no backend has been set.
std::unique_ptr<Backend> makeDefaultBackend() {
    return std::make_unique<HeadlessBackend>();
}

WindowId HeadlessBackend::createWindow(const std::string& title, Bounds bounds, bool borderless) {
    Window w;
    // Ids count up from 1 and are not reused, even after a window is destroyed. 0 stays free,
    // which TApplication::dispatch relies on to mean a form without a window.
    w.id = nextId_++;
    w.title = title;
    w.bounds = bounds;
    w.borderless = borderless;
    windows_[w.id] = std::move(w);
    return nextId_ - 1;
}

// Destroyed windows count as missing here, so late calls on them do nothing. The public window()
// still returns their records.
HeadlessBackend::Window* HeadlessBackend::find(WindowId id) {
    const auto it = windows_.find(id);
    return it == windows_.end() || it->second.destroyed ? nullptr : &it->second;
}

void HeadlessBackend::showWindow(WindowId window, bool maximized) {
    if (Window* w = find(window)) {
        w->shown = true;
        w->maximized = maximized;
        // No Resized event is queued for the new bounds; a test that wants one pushes it. Showing
        // the window unmaximised later does not bring the old bounds back.
        if (maximized) w->bounds = usableScreen_;
    }
}

void HeadlessBackend::hideWindow(WindowId window) {
    if (Window* w = find(window)) w->shown = false;
}

void HeadlessBackend::setWindowBounds(WindowId window, Bounds bounds) {
    if (Window* w = find(window)) w->bounds = bounds;
}

Bounds HeadlessBackend::windowBounds(WindowId window) {
    const Window* w = find(window);
    return w ? w->bounds : Bounds{};
}

void HeadlessBackend::destroyWindow(WindowId window) {
    if (Window* w = find(window)) {
        w->destroyed = true;
        w->shown = false;
    }
}

void HeadlessBackend::present(WindowId window, const TBitmap& frame, const std::vector<Bounds>& changed) {
    Window* w = find(window);
    if (!w) return;
    // Must be worked out before lastFrame is replaced below. On the first present lastFrame is 0 x
    // 0, so the whole frame is copied even if `changed` names one small area; lastAreas still
    // records the list as it was passed.
    const bool kept = w->lastFrame.Width() == frame.Width() && w->lastFrame.Height() == frame.Height();
    if (!kept) w->lastFrame = TBitmap(frame.Width(), frame.Height(), 0);
    copyAreas(w->lastFrame, frame, kept ? changed : wholeFrame(frame));
    w->lastAreas = changed;
    ++w->presents;
}

Pixel* HeadlessBackend::frameMemory(WindowId window, int width, int height) {
    Window* w = find(window);
    if (!offerMemory_ || !w || width <= 0 || height <= 0) return nullptr;
    // Replaced only when the size changes, so pixels composed earlier are still there at the next
    // call. A new size makes pointers given out before invalid.
    if (w->memory.Width() != width || w->memory.Height() != height) w->memory = TBitmap(width, height, 0);
    return w->memory.writableData();
}

void HeadlessBackend::renewFrameMemory(WindowId window) {
    if (Window* w = find(window)) {
        TBitmap fresh(w->memory.Width(), w->memory.Height(),
                      0); // made while the old one lives: a new address
        w->memory = std::move(fresh);
        // The size stays the same, so the next present still copies only its changed parts. A form
        // that fails to notice the new memory therefore shows up as blank areas in lastFrame.
        w->lastFrame =
            TBitmap(w->lastFrame.Width(), w->lastFrame.Height(), 0); // the window shows nothing now
    }
}

void HeadlessBackend::blankFrameMemory(WindowId window) {
    if (Window* w = find(window)) {
        std::fill(w->memory.writableData(),
                  w->memory.writableData() + std::size_t(w->memory.Width()) * w->memory.Height(), 0u);
        w->lastFrame = TBitmap(w->lastFrame.Width(), w->lastFrame.Height(), 0);
    }
}

// Queued events are handed out without moving the clock. With an empty queue and a timer due in
// 100 ms, the clock jumps by 100 and the loop's next pass fires the timer. A negative timeout
// returns at once too, where a real backend would block.
bool HeadlessBackend::waitEvent(Event& event, int timeoutMs) {
    if (!events_.empty()) {
        event = events_.front();
        events_.pop_front();
        return true;
    }
    if (timeoutMs > 0)
        if (auto* clock = dynamic_cast<rtl::ScriptedClock*>(&rtl::clockSource())) clock->advanceMs(timeoutMs);
    return false;
}

TextMetrics HeadlessBackend::measureText(const std::string& utf8, const FontSpec& font) {
    // "Exit" at 32 pixels measures 4 * 17 = 68 by 36. An empty string is 0 wide but keeps the line
    // height.
    return {cellWidth(font) * codePoints(utf8), lineHeight(font)};
}

TBitmap HeadlessBackend::renderText(const std::string& utf8, const FontSpec& font, TColor color) {
    const TextMetrics size = measureText(utf8, font);
    TBitmap text(size.width, size.height, 0);
    const int cell = cellWidth(font);
    const Pixel ink = pixelFromColor(color);
    // The last column of each cell stays 0 as the gap: with 17-pixel cells, columns 0 to 15 are
    // inked and 16 is not. Cells of one pixel or less have no room for ink.
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            if (cell > 1 && x % cell != cell - 1) text.setPixel(x, y, ink);
    return text;
}

void HeadlessBackend::playSound(const std::string& fileName) {
    sounds_.push_back(fileName);
    soundBank_.find(fileName);
}

ErrorAnswer HeadlessBackend::showError(const std::string& title, const std::string& error) {
    errors_.emplace_back(title, error);
    return errorAnswer_;
}

const HeadlessBackend::Window* HeadlessBackend::window(WindowId id) const {
    const auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
}

const TBitmap& HeadlessBackend::lastFrame(WindowId id) const {
    // A shared empty bitmap lets an unknown id return a valid reference. For a known window the
    // reference is live, so a test must copy the frame to compare it with a later one.
    static const TBitmap none;
    const Window* w = window(id);
    return w ? w->lastFrame : none;
}

int HeadlessBackend::presentCount(WindowId id) const {
    const Window* w = window(id);
    return w ? w->presents : 0;
}

} // namespace platform

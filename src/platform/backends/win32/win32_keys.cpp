// Key-downs from the Windows message: virtual-key code and auto-repeat mark.
#include "win32_keys.h"

namespace platform::win32 {

Event keyDownEvent(WindowId window, std::uintptr_t wParam, std::intptr_t lParam) {
    Event event;
    event.kind = EventKind::KeyDown;
    event.window = window;
    event.key = int(wParam & 0xFFFFu);
    // Bit 30: the key was already down before this message, i.e. the keyboard repeats it.
    event.repeat = ((std::uint64_t(lParam) >> 30) & 1u) != 0;
    return event;
}

} // namespace platform::win32

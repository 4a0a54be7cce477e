// Key-downs from the Windows message: the game already speaks virtual-key codes, so the code
// passes through and only the auto-repeat mark is read from the message's flags.
#pragma once

#include <cstdint>

#include "backend.h"

namespace platform::win32 {

// The event for a WM_KEYDOWN with these wParam and lParam values.
Event keyDownEvent(WindowId window, std::uintptr_t wParam, std::intptr_t lParam);

} // namespace platform::win32

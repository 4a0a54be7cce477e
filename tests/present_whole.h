// How the backend tests put a frame of their own making on a window: all of it as new.
#pragma once

#include "backend.h"

inline void presentWhole(platform::WindowSystem& backend, platform::WindowId window, const TBitmap& frame) {
    backend.present(window, frame, platform::wholeFrame(frame));
}

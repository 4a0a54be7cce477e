// Turns the window system's key identifiers into the Windows virtual-key codes the game's
// key handlers are written against.
#pragma once

#include <cstdint>

namespace platform {

// The virtual-key code for an SDL keycode and its scancode; 0 for a key the game ignores.
// Letters and digits fall back to the key's position, so a non-Latin layout still gives
// A-Z and 0-9, as it does on Windows.
int virtualKeyFromSdl(std::int32_t keycode, int scancode);

} // namespace platform

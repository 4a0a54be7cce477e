// SDL keycodes and scancodes to Windows virtual-key codes.
#include "sdl_keys.h"

#include <SDL_keyboard.h>

namespace platform {
namespace {

struct KeyPair {
    SDL_Keycode sdl;
    int vk;
};

constexpr KeyPair namedKeys[] = {
    {SDLK_LEFT, 37},     {SDLK_UP, 38},       {SDLK_RIGHT, 39},  {SDLK_DOWN, 40},
    {SDLK_RETURN, 13},   {SDLK_KP_ENTER, 13}, {SDLK_ESCAPE, 27}, {SDLK_SPACE, 32},
    {SDLK_BACKSPACE, 8}, {SDLK_TAB, 9},       {SDLK_LSHIFT, 16}, {SDLK_RSHIFT, 16},
    {SDLK_LCTRL, 17},    {SDLK_RCTRL, 17},    {SDLK_LALT, 18},   {SDLK_RALT, 18},
};

int fromKeycode(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return 112 + (key - SDLK_F1);
    for (const KeyPair& pair : namedKeys)
        if (pair.sdl == key) return pair.vk;
    return 0;
}

int fromScancode(int scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
    // The digit row runs 1..9 then 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0) return '0';
    return 0;
}

} // namespace

int virtualKeyFromSdl(std::int32_t keycode, int scancode) {
    const int vk = fromKeycode(SDL_Keycode(keycode));
    return vk != 0 ? vk : fromScancode(scancode);
}

} // namespace platform

// SDL keycodes and scancodes to Windows virtual-key codes.
#include "sdl_keys.h"

#include <SDL_keyboard.h>

#include "virtual_keys.h"

namespace platform {
namespace {

// A key is translated in two steps: the keycode, which follows the keyboard layout, is tried
// first, and the scancode, which names the key's position, decides when that gives 0. The second
// step knows letters and digits alone.
struct KeyPair {
    SDL_Keycode sdl;
    int vk;
};

// Left and right modifiers share one code, as do both Enter keys, so the result cannot tell them
// apart.
constexpr KeyPair namedKeys[] = {
    {SDLK_LEFT, VK_LEFT},      {SDLK_UP, VK_UP},           {SDLK_RIGHT, VK_RIGHT},   {SDLK_DOWN, VK_DOWN},
    {SDLK_RETURN, VK_RETURN},  {SDLK_KP_ENTER, VK_RETURN}, {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_SPACE, VK_SPACE},
    {SDLK_BACKSPACE, VK_BACK}, {SDLK_TAB, VK_TAB},         {SDLK_LSHIFT, VK_SHIFT},  {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},  {SDLK_RCTRL, VK_CONTROL},   {SDLK_LALT, VK_MENU},     {SDLK_RALT, VK_MENU},
};

// Letters yield uppercase ASCII: SDLK_c is 2 past SDLK_a, giving 'C'.
int fromKeycode(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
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

// Falling back on 0 works because no table entry or range yields 0 itself.
int virtualKeyFromSdl(std::int32_t keycode, int scancode) {
    const int vk = fromKeycode(SDL_Keycode(keycode));
    return vk != 0 ? vk : fromScancode(scancode);
}

} // namespace platform

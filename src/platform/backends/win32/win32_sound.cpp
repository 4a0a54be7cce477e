// One voice through winmm's PlaySound: a new sound ends the one before.
#include "win32_sound.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// Needs the types of <windows.h> first.
#include <mmsystem.h>

#include <memory>

namespace platform::win32 {

Win32Sound::~Win32Sound() {
    ::PlaySoundW(nullptr, nullptr, 0); // before the memory it plays from goes
}

void Win32Sound::playSound(const std::string& fileName) {
    const std::shared_ptr<const Wave> wave = sounds_.find(fileName);
    if (!wave) {
        ::PlaySoundW(nullptr, nullptr, 0); // silence, and the end of the sound before
        return;
    }
    // No default sound: what cannot play is silence, as on every other target.
    ::PlaySoundW(reinterpret_cast<LPCWSTR>(wave->image()), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
}

} // namespace platform::win32

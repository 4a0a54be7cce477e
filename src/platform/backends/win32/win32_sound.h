// The Windows backend's voice: a checked wave file handed to winmm from memory.
#pragma once

#include <string>

#include "backend.h"
#include "wave.h"

namespace platform::win32 {

class Win32Sound : public SoundService {
public:
    Win32Sound() = default;
    ~Win32Sound() override;
    Win32Sound(const Win32Sound&) = delete;
    Win32Sound& operator=(const Win32Sound&) = delete;

    // Checks the file (wave.h) and hands winmm the checked image from memory, asynchronously;
    // a file that cannot be played stops the sound playing.
    void playSound(const std::string& fileName) override;

private:
    // Holds every sound played for the voice's life: winmm may read one until it is stopped.
    SoundBank sounds_;
};

} // namespace platform::win32

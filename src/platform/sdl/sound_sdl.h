// The game's one voice: wave files from the working directory through SDL_mixer on a single
// channel, so each new sound ends the one playing. The audio device opens on the first sound.
#pragma once

#include <memory>
#include <string>

namespace platform {

class SdlSound {
public:
    SdlSound();
    ~SdlSound();
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    // Starts the named file, ending the sound playing. A file that cannot be read, or a
    // machine without audio, gives silence and one line on standard error; never throws.
    void play(const std::string& fileName) noexcept;

    // For checks: the device is open, and a sound is playing now.
    bool audioOpen() const;
    bool playing() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace platform

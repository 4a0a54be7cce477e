// The game's one voice on an SDL audio device of our own: checked wave files (wave.h) fed to
// the device a bounded piece at a time, so each new sound ends the one playing and no call
// converts a whole sound. The device opens on the first sound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend.h"
#include "wave.h"

namespace platform {

// What the device takes: an SDL_AudioFormat code, channels and frames a second.
struct SdlAudioFormat {
    std::uint16_t format = 0;
    int channels = 0;
    int rate = 0;
};

// One sound on its way to the device: its samples go through an SDL audio stream into the
// device's format a few thousand frames at a time, as the device asks for them.
class SdlVoice {
public:
    // Null, with SDL's reason in `error`, when SDL cannot convert between the two formats.
    static std::unique_ptr<SdlVoice> make(std::shared_ptr<const Wave> wave, const SdlAudioFormat& device,
                                          std::string& error);
    ~SdlVoice();
    SdlVoice(const SdlVoice&) = delete;
    SdlVoice& operator=(const SdlVoice&) = delete;

    // Writes up to `bytes` bytes of the sound in the device's format and returns how many;
    // fewer once the sound is over (the rest is the caller's silence).
    std::size_t read(std::uint8_t* out, std::size_t bytes);
    bool finished() const { return finished_; }
    // Frames of the sound handed to the converter so far.
    std::size_t framesTaken() const { return next_; }

private:
    struct Stream;
    SdlVoice(std::shared_ptr<const Wave> wave, std::unique_ptr<Stream> stream);
    bool feed();

    std::shared_ptr<const Wave> wave_;
    std::unique_ptr<Stream> stream_;
    std::size_t next_ = 0; // the first frame not yet handed over
    bool flushed_ = false, finished_ = false;
    std::vector<std::uint8_t> scratch_; // 24-bit samples widened, floats made finite
};

class SdlSound : public SoundService {
public:
    SdlSound();
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    // Starts the named file, ending the sound playing. A file that cannot be read, or a
    // machine without audio, gives silence and one line on standard error; never throws.
    void playSound(const std::string& fileName) noexcept override;

    // The format the device is opened with, the one every voice converts to.
    static SdlAudioFormat deviceFormat();

    // For checks: the device is open, a sound is playing now, and how many of its frames
    // the device has taken.
    bool audioOpen() const;
    bool playing() const;
    std::size_t framesPlayed() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace platform

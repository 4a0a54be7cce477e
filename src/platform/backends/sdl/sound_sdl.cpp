// One voice on an SDL audio device: the device's callback pulls the current sound through an
// SDL audio stream, and a new sound replaces it under the device's lock.
#include "sound_sdl.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>

namespace platform {
namespace {

// Frames handed to the converter at a time: a device period of 1024 frames takes at most
// five of them (at 192000 Hz), and each is converted in microseconds.
constexpr std::size_t chunkFrames = 1024;

// What the game has always played at; SDL converts if the hardware differs.
constexpr SdlAudioFormat wantedFormat{AUDIO_S16SYS, 2, 44100};
constexpr Uint16 devicePeriodFrames = 1024;

SDL_AudioFormat sdlFormat(SampleKind kind) {
    switch (kind) {
    case SampleKind::Unsigned8:
        return AUDIO_U8;
    case SampleKind::Signed16:
        return AUDIO_S16LSB;
    case SampleKind::Signed24: // widened to 32 bits on the way (SDL has no 24-bit format)
    case SampleKind::Signed32:
        return AUDIO_S32LSB;
    case SampleKind::Float32:
        break;
    }
    return AUDIO_F32LSB;
}

// Little-endian 24-bit samples as the top three bytes of 32-bit ones.
void widen24(const std::uint8_t* from, std::size_t samples, std::uint8_t* to) {
    for (std::size_t i = 0; i < samples; ++i, from += 3, to += 4) {
        to[0] = 0;
        std::memcpy(to + 1, from, 3);
    }
}

// Infinities and NaNs become silence rather than reaching the resampler's filter, where one of
// them would spread over its neighbours.
void finiteFloats(const std::uint8_t* from, std::size_t samples, std::uint8_t* to) {
    for (std::size_t i = 0; i < samples; ++i, from += 4, to += 4) {
        float v;
        std::memcpy(&v, from, 4);
        if (!std::isfinite(v)) v = 0.0f;
        std::memcpy(to, &v, 4);
    }
}

} // namespace

struct SdlVoice::Stream {
    explicit Stream(SDL_AudioStream* s) : sdl(s) {}
    ~Stream() { SDL_FreeAudioStream(sdl); }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    SDL_AudioStream* sdl;
};

SdlVoice::SdlVoice(std::shared_ptr<const Wave> wave, std::unique_ptr<Stream> stream)
    : wave_(std::move(wave)), stream_(std::move(stream)) {}

SdlVoice::~SdlVoice() = default;

std::unique_ptr<SdlVoice> SdlVoice::make(std::shared_ptr<const Wave> wave, const SdlAudioFormat& device,
                                         std::string& error) {
    const WaveFormat& f = wave->format();
    // Only a converter is made here: no sample is touched until the device asks.
    SDL_AudioStream* stream = SDL_NewAudioStream(sdlFormat(f.kind), Uint8(f.channels), int(f.rate),
                                                 device.format, Uint8(device.channels), device.rate);
    if (!stream) {
        error = std::string("the sound cannot be converted for the device (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Not make_unique: the constructor is for make only.
    std::unique_ptr<SdlVoice> voice(new SdlVoice(std::move(wave), std::make_unique<Stream>(stream)));
    // Made room for here, so the audio thread never allocates it (nor fails to).
    if (f.kind == SampleKind::Signed24 || f.kind == SampleKind::Float32)
        voice->scratch_.reserve(chunkFrames * std::size_t(f.channels) * 4);
    return voice;
}

bool SdlVoice::feed() {
    if (flushed_) return false;
    const WaveFormat& f = wave_->format();
    const std::size_t count = std::min(chunkFrames, wave_->frames() - next_);
    if (count == 0) {
        // The converter holds back the last few frames for its filter until told the end.
        flushed_ = true;
        return SDL_AudioStreamFlush(stream_->sdl) == 0;
    }
    const std::uint8_t* from = wave_->samples() + next_ * std::size_t(f.frameBytes);
    const std::size_t samples = count * std::size_t(f.channels);
    std::size_t bytes = count * std::size_t(f.frameBytes);
    if (f.kind == SampleKind::Signed24 || f.kind == SampleKind::Float32) {
        scratch_.resize(samples * 4);
        if (f.kind == SampleKind::Signed24)
            widen24(from, samples, scratch_.data());
        else
            finiteFloats(from, samples, scratch_.data());
        from = scratch_.data();
        bytes = scratch_.size();
    }
    if (SDL_AudioStreamPut(stream_->sdl, from, int(bytes)) != 0) return false;
    next_ += count;
    return true;
}

std::size_t SdlVoice::read(std::uint8_t* out, std::size_t bytes) {
    std::size_t done = 0;
    while (done < bytes && !finished_) {
        const int got = SDL_AudioStreamGet(stream_->sdl, out + done, int(bytes - done));
        if (got > 0)
            done += std::size_t(got);
        else if (got < 0 || !feed())
            finished_ = true;
    }
    return done;
}

struct SdlSound::State {
    enum class Audio { Untried, Open, Absent };
    Audio audio = Audio::Untried;
    SDL_AudioDeviceID device = 0;
    SoundBank sounds;
    // The sound the device plays; changed only under the device's lock.
    std::unique_ptr<SdlVoice> voice;

    bool open();
    static void SDLCALL fill(void* user, Uint8* stream, int len);
};

void SDLCALL SdlSound::State::fill(void* user, Uint8* stream, int len) {
    // Runs on SDL's audio thread with the device locked.
    auto* state = static_cast<State*>(user);
    std::size_t done = 0;
    if (state->voice) done = state->voice->read(stream, std::size_t(len));
    std::memset(stream + done, 0, std::size_t(len) - done); // signed 16-bit silence
}

bool SdlSound::State::open() {
    if (audio != Audio::Untried) return audio == Audio::Open;
    audio = Audio::Absent;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::cerr << "no audio device: playing silently (" << SDL_GetError() << ")" << std::endl;
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = wantedFormat.rate;
    want.format = wantedFormat.format;
    want.channels = Uint8(wantedFormat.channels);
    want.samples = devicePeriodFrames;
    want.callback = fill;
    want.userdata = this;
    // No changes allowed: SDL converts to the hardware itself, so the format above holds.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) {
        std::cerr << "no audio device: playing silently (" << SDL_GetError() << ")" << std::endl;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device, 0);
    audio = Audio::Open;
    return true;
}

SdlSound::SdlSound() : state_(std::make_unique<State>()) {}

SdlSound::~SdlSound() {
    if (state_->audio != State::Audio::Open) return;
    SDL_CloseAudioDevice(state_->device); // the callback has run for the last time
    state_->voice.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSound::playSound(const std::string& fileName) noexcept {
    if (!state_->open()) return;
    std::unique_ptr<SdlVoice> voice;
    try {
        if (std::shared_ptr<const Wave> wave = state_->sounds.find(fileName)) {
            std::string error;
            voice = SdlVoice::make(std::move(wave), wantedFormat, error);
            if (!voice) state_->sounds.refuse(fileName, error);
        }
    } catch (...) {
        // Sound must never stop the game; an allocation failure here just means silence.
    }
    // A sound that cannot be played still ends the one before: it is the newer sound.
    SDL_LockAudioDevice(state_->device);
    state_->voice.swap(voice);
    SDL_UnlockAudioDevice(state_->device);
    // The sound before is let go here, outside the lock the audio thread waits on.
}

SdlAudioFormat SdlSound::deviceFormat() {
    return wantedFormat;
}

bool SdlSound::audioOpen() const {
    return state_->audio == State::Audio::Open;
}

bool SdlSound::playing() const {
    if (!audioOpen()) return false;
    SDL_LockAudioDevice(state_->device);
    const bool on = state_->voice && !state_->voice->finished();
    SDL_UnlockAudioDevice(state_->device);
    return on;
}

std::size_t SdlSound::framesPlayed() const {
    if (!audioOpen()) return 0;
    SDL_LockAudioDevice(state_->device);
    const std::size_t frames = state_->voice ? state_->voice->framesTaken() : 0;
    SDL_UnlockAudioDevice(state_->device);
    return frames;
}

} // namespace platform

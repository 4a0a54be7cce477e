// One voice on SDL_mixer: channel 0 only, every sound loaded once and kept for the run.
#include "sound_sdl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <system_error>

namespace platform {
namespace {

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

std::string workingDirectory() {
    std::error_code error;
    const std::filesystem::path dir = std::filesystem::current_path(error);
    return error ? std::string("?") : dir.string();
}

} // namespace

struct SdlSound::State {
    enum class Audio { Untried, Open, Absent };
    Audio audio = Audio::Untried;
    // A file that failed stays null here, so it is neither reported nor read again.
    std::map<std::string, ChunkPtr> chunks;

    bool open();
    Mix_Chunk* chunk(const std::string& fileName);
};

bool SdlSound::State::open() {
    if (audio != Audio::Untried) return audio == Audio::Open;
    audio = Audio::Absent;
    // A cut-off wave file is an error, not a burst of noise.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::cerr << "no audio device: playing silently (" << SDL_GetError() << ")" << std::endl;
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::cerr << "no audio device: playing silently (" << Mix_GetError() << ")" << std::endl;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(1);
    audio = Audio::Open;
    return true;
}

Mix_Chunk* SdlSound::State::chunk(const std::string& fileName) {
    const auto it = chunks.find(fileName);
    if (it != chunks.end()) return it->second.get();
    // Opened here rather than by Mix_LoadWAV, whose message for a missing file names no reason.
    SDL_RWops* file = SDL_RWFromFile(fileName.c_str(), "rb");
    ChunkPtr loaded(file ? Mix_LoadWAV_RW(file, 1) : nullptr);
    if (!loaded)
        std::cerr << "cannot play sound \"" << fileName << "\" (working directory " << workingDirectory()
                  << "): " << Mix_GetError() << std::endl;
    return chunks.emplace(fileName, std::move(loaded)).first->second.get();
}

SdlSound::SdlSound() : state_(std::make_unique<State>()) {}

SdlSound::~SdlSound() {
    if (state_->audio != State::Audio::Open) return;
    Mix_HaltChannel(-1);
    state_->chunks.clear(); // chunks go before the device they were made for
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSound::play(const std::string& fileName) noexcept {
    try {
        if (!state_->open()) return;
        Mix_Chunk* sound = state_->chunk(fileName);
        // A sound that cannot be played still ends the one before: it is the newer sound.
        if (!sound) {
            Mix_HaltChannel(0);
            return;
        }
        Mix_PlayChannel(0, sound, 0);
    } catch (...) {
        // Sound must never stop the game; an allocation failure here just means silence.
    }
}

bool SdlSound::audioOpen() const {
    return state_->audio == State::Audio::Open;
}

bool SdlSound::playing() const {
    return audioOpen() && Mix_Playing(0) != 0;
}

} // namespace platform

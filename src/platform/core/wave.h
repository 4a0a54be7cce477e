// Wave files as every backend gets them: read once per name, their RIFF framing and format
// checked here, so that no system's own loader or converter ever sees a file we have not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The sample rates we play. Below 8000 Hz nothing a game ships is sound; above 192000 Hz no
// device runs, and a converter asked for such ratios does work out of all proportion.
constexpr std::uint32_t minWaveRate = 8000;
constexpr std::uint32_t maxWaveRate = 192000;
constexpr int maxWaveChannels = 8;

enum class SampleKind { Unsigned8, Signed16, Signed24, Signed32, Float32 };

// The checked format of a sound. A file in the EXTENSIBLE layout keeps it (channelMask and
// validBits) so that a system player is told the same.
struct WaveFormat {
    SampleKind kind = SampleKind::Signed16;
    int channels = 0;
    std::uint32_t rate = 0;
    int bits = 0;       // 8, 16, 24 or 32 per sample
    int frameBytes = 0; // one sample of every channel
    bool extensible = false;
    int validBits = 0;
    std::uint32_t channelMask = 0;
};

// One sound whose framing and format have been checked: whole frames of PCM within the file.
class Wave {
public:
    const WaveFormat& format() const { return format_; }
    const std::uint8_t* samples() const { return bytes_.data() + dataOffset_; }
    std::size_t sampleBytes() const { return dataBytes_; }
    std::size_t frames() const { return dataBytes_ / std::size_t(format_.frameBytes); }
    // The sound as one plain RIFF WAVE file in memory (a header of the checked fields, then the
    // samples), for a system player that takes a file image: it sees nothing we did not check.
    const std::uint8_t* image() const { return bytes_.data() + imageOffset_; }
    std::size_t imageBytes() const { return dataOffset_ + dataBytes_ - imageOffset_; }

private:
    friend std::unique_ptr<Wave> parseWave(std::vector<std::uint8_t> bytes, std::string& error);
    WaveFormat format_;
    std::vector<std::uint8_t> bytes_;
    std::size_t dataOffset_ = 0, dataBytes_ = 0, imageOffset_ = 0;
};

// Checks a whole wave file's bytes and keeps them: null, with the reason in `error` (e.g.
// "unsupported sample rate (1 Hz; 8000 to 192000 Hz play)"), when they are no sound we play.
std::unique_ptr<Wave> parseWave(std::vector<std::uint8_t> bytes, std::string& error);

// The sounds of one backend: each name read (through InputFile, from the working directory)
// and checked at its first play, then kept for the backend's life, so that a later play
// neither reads nor waits and a system player may keep using the memory. A name that cannot
// be played is said once on standard error, naming the file, the folder and the reason.
class SoundBank {
public:
    // The checked sound, or null when the file cannot be played.
    std::shared_ptr<const Wave> find(const std::string& fileName);
    // For a backend that cannot play a checked sound after all: says why, once, as for a
    // broken file, and gives null for the name from now on.
    void refuse(const std::string& fileName, const std::string& reason);

private:
    std::map<std::string, std::shared_ptr<const Wave>> sounds_;
};

// Reads and checks one file; null with the reason in `error` when it cannot be played.
std::unique_ptr<Wave> loadWaveFile(const std::string& fileName, std::string& error);

} // namespace platform

// Fuzz target: a sound file's bytes through the checks every backend relies on, then what they
// let through into the SDL backend's converter for a bounded number of device periods.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sound_sdl.h"
#include "wave.h"

namespace {

bool sameSound(const platform::Wave& a, const platform::Wave& b) {
    const platform::WaveFormat &f = a.format(), &g = b.format();
    return f.kind == g.kind && f.channels == g.channels && f.rate == g.rate && f.bits == g.bits &&
           f.extensible == g.extensible && f.validBits == g.validBits && f.channelMask == g.channelMask &&
           a.sampleBytes() == b.sampleBytes() && std::memcmp(a.samples(), b.samples(), a.sampleBytes()) == 0;
}

// Device periods pulled per input: enough to reach the end of most inputs and to cross many
// converter steps, few enough to keep an input quick.
constexpr int periods = 64;
constexpr std::size_t periodBytes = 1024 * 4; // 1024 frames of 16-bit stereo

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    std::shared_ptr<const platform::Wave> wave = platform::parseWave({data, data + size}, error);
    if (!wave) {
        if (error.empty()) std::abort(); // a refusal always says why
        return 0;
    }
    // The image a system player is handed says what was checked.
    const auto again = platform::parseWave({wave->image(), wave->image() + wave->imageBytes()}, error);
    if (!again || !sameSound(*wave, *again)) std::abort();

    // Every checked sound converts to the device's format.
    auto voice = platform::SdlVoice::make(wave, platform::SdlSound::deviceFormat(), error);
    if (!voice) std::abort();
    std::vector<std::uint8_t> period(periodBytes);
    for (int i = 0; i < periods && !voice->finished(); ++i)
        if (voice->read(period.data(), period.size()) < period.size() && !voice->finished()) std::abort();
    return 0;
}

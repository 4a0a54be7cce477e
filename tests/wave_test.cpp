// The checks every sound passes before a backend plays it: which files are refused and why,
// what the accepted ones hold, and the bank that reads each name once.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "png_fixture.h"
#include "wave.h"
#include "wave_fixture.h"

namespace fs = std::filesystem;
using namespace testing_support;
using platform::SampleKind;

namespace {

// Byte images built in memory go through parseWave from two tables: a refused one must give a null
// wave and a message holding the stated fragment, an accepted one the listed format and the
// sawtooth it was built from. An accepted wave's image is then parsed again and must carry the
// same format and samples. The last test gives SoundBank real files and changes them on disk
// between lookups to show which answers are remembered; its steps depend on their order.
std::unique_ptr<platform::Wave> parse(const Bytes& bytes, std::string& error) {
    return platform::parseWave(bytes, error);
}

// The bytes come from a function, so they are built when the case runs and not while the global
// table is set up.
struct Refused {
    const char* label;
    std::function<Bytes()> make;
    const char* reason; // what the message says, in part
};

// A plain 16-bit mono file at 22050 Hz with one change.
Bytes plainWith(const std::function<void(Bytes&)>& change) {
    // The change comes after the lengths are written, and nothing is recomputed. Cutting the 244
    // bytes in half leaves 78 bytes of samples under a data length that still says 200.
    Bytes b = waveBytes(1, 22050, 16, 100);
    change(b);
    return b;
}

// `count` empty chunks, then a whole file's fmt and data.
Bytes afterChunks(int count) {
    Bytes b = riffHead();
    for (int i = 0; i < count; ++i)
        appendChunk(b, "junk", {});
    const Bytes good = waveBytes(1, 22050, 16, 10);
    // Skips the 12 bytes of good's own RIFF head, so its chunks directly follow the empty ones.
    // The RIFF length stays 0, which the reader must not mind.
    b.insert(b.end(), good.begin() + 12, good.end());
    return b;
}

// Several entries break more than one rule, so the reason also fixes the order of the checks: a
// rate of 1 Hz leaves the byte rate at 44100 and 9 channels leave a block align of 2, but the
// message must name the rate and the channel count.
const Refused kRefused[] = {
    {"Empty", [] { return Bytes{}; }, "not a wave file"},
    {"BigEndianRiff", [] { return plainWith([](Bytes& b) { b[3] = 'X'; }); }, "not a wave file"},
    {"Rate1Hz", [] { return plainWith([](Bytes& b) { put32(b, waveAt::rate, 1); }); },
     "unsupported sample rate (1 Hz; 8000 to 192000 Hz play)"},
    {"RateBelowTheLowest", [] { return plainWith([](Bytes& b) { put32(b, waveAt::rate, 7999); }); },
     "unsupported sample rate (7999 Hz"},
    {"RateAboveTheHighest", [] { return plainWith([](Bytes& b) { put32(b, waveAt::rate, 192001); }); },
     "unsupported sample rate (192001 Hz"},
    {"NoChannels", [] { return plainWith([](Bytes& b) { put16(b, waveAt::channels, 0); }); },
     "unsupported channel count (0"},
    {"NineChannels", [] { return plainWith([](Bytes& b) { put16(b, waveAt::channels, 9); }); },
     "unsupported channel count (9"},
    {"Bits0", [] { return plainWith([](Bytes& b) { put16(b, waveAt::bits, 0); }); },
     "unsupported sample size (0 bits of PCM"},
    {"Bits7", [] { return plainWith([](Bytes& b) { put16(b, waveAt::bits, 7); }); },
     "unsupported sample size (7 bits of PCM"},
    {"Float16Bits", [] { return waveBytes(1, 22050, 16, 10, 3); },
     "unsupported sample size (16 bits of IEEE float"},
    {"Compressed", [] { return plainWith([](Bytes& b) { put16(b, waveAt::tag, 0x55); }); },
     "unsupported sample format (format tag 0x0055"},
    {"AbsurdBlockAlign", [] { return plainWith([](Bytes& b) { put16(b, waveAt::blockAlign, 0xFFFF); }); },
     "inconsistent block align (65535 bytes; a frame here is 2)"},
    {"WrongByteRate", [] { return plainWith([](Bytes& b) { put32(b, waveAt::byteRate, 1); }); },
     "inconsistent byte rate"},
    {"DataBeyondTheFile", [] { return plainWith([](Bytes& b) { put32(b, waveAt::dataLength, 202); }); },
     "the data chunk runs past the end of the file (202 bytes stated, 200 there)"},
    {"CutOff", [] { return plainWith([](Bytes& b) { b.resize(b.size() / 2); }); },
     "the data chunk runs past the end of the file"},
    {"ChunkLengthThatOverflows",
     [] {
         Bytes b = riffHead();
         appendChunk(b, "LIST", {});
         // Offset 16 is the LIST chunk's length. In 32 bits this odd length plus its pad byte
         // would wrap to 0, and the reader would walk on into the good chunks behind it.
         put32(b, 16, 0xFFFFFFFFu);
         const Bytes good = waveBytes(1, 22050, 16, 10);
         b.insert(b.end(), good.begin() + 12, good.end());
         return b;
     },
     "a chunk runs past the end of the file (4294967295 bytes stated"},
    {"NoFmt", [] { return plainWith([](Bytes& b) { b[15] = 'x'; }); }, "no fmt chunk"},
    {"NoData", [] { return plainWith([](Bytes& b) { b[waveAt::dataId + 3] = 'x'; }); }, "no data chunk"},
    {"DataBeforeFmt",
     [] {
         Bytes b = riffHead();
         appendChunk(b, "data", sawtooth(20));
         appendChunk(b, "fmt ", formatBody(1, 22050, 16, 1));
         return b;
     },
     "the data chunk comes before the fmt chunk"},
    {"FmtTooShort",
     [] {
         Bytes b = riffHead();
         // A PCM fmt body takes 16 bytes. These 14 are all zero, so the length has to be checked
         // before the format tag, which would read as 0.
         appendChunk(b, "fmt ", Bytes(14));
         appendChunk(b, "data", sawtooth(20));
         return b;
     },
     "the fmt chunk is too short (14 bytes)"},
    {"PartFrame",
     [] {
         Bytes b = waveBytes(2, 22050, 16, 10);
         // Ten stereo frames of 4 bytes make 40. 38 is nine and a half frames, and being below 40
         // it does not run past the end of the file.
         put32(b, waveAt::dataLength, 38);
         return b;
     },
     "the samples are not whole frames (38 bytes; a frame is 4)"},
    {"ThousandsOfEmptyChunks", [] { return afterChunks(5000); }, "more than 1024 chunks before the samples"},
    {"ExtensibleOfAnotherKind",
     [] {
         Bytes b = extensibleWaveBytes(2, 48000, 16, 16, 10);
         // The fmt body starts at 20 and the GUID at 24 within it, so the GUID's leading bytes
         // still say PCM. All of it must be compared, not just that number.
         b[20 + 39] = 0; // the last byte of the subformat GUID
         return b;
     },
     "an EXTENSIBLE subformat that is not PCM or IEEE float"},
    {"ExtensibleTooShort",
     [] {
         Bytes b = riffHead();
         Bytes f = formatBody(2, 48000, 16, 0xFFFE);
         f.resize(24);
         appendChunk(b, "fmt ", f);
         appendChunk(b, "data", sawtooth(40));
         return b;
     },
     "too short for its EXTENSIBLE layout (24 bytes)"},
    {"ExtensibleMoreValidBitsThanBits", [] { return extensibleWaveBytes(2, 48000, 16, 20, 10); },
     "more valid bits (20) than bits per sample"},
};

class RefusedWave : public testing::TestWithParam<Refused> {};

TEST_P(RefusedWave, SaysWhy) {
    std::string error;
    EXPECT_EQ(parse(GetParam().make(), error), nullptr);
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// gtest makes each test's name from the label, so labels must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Waves, RefusedWave, testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.label); });

struct Accepted {
    const char* label;
    std::function<Bytes()> make;
    SampleKind kind;
    int channels;
    std::uint32_t rate;
    std::size_t frames;
};

// The near side of the limits in kRefused is here: 8000 and 192000 Hz, 1 and 8 channels, and 1000
// empty chunks where 1024 is the most. A file with no samples is a valid sound of 0 frames.
const Accepted kAccepted[] = {
    {"Mono8BitLowest", [] { return waveBytes(1, 8000, 8, 33); }, SampleKind::Unsigned8, 1, 8000, 33},
    {"Stereo16Bit", [] { return waveBytes(2, 44100, 16, 100); }, SampleKind::Signed16, 2, 44100, 100},
    {"Six24BitChannels", [] { return waveBytes(6, 48000, 24, 7); }, SampleKind::Signed24, 6, 48000, 7},
    {"Mono32BitInteger", [] { return waveBytes(1, 96000, 32, 9); }, SampleKind::Signed32, 1, 96000, 9},
    {"StereoFloat", [] { return waveBytes(2, 22050, 32, 10, 3); }, SampleKind::Float32, 2, 22050, 10},
    {"ExtensibleEight24BitChannelsHighest", [] { return extensibleWaveBytes(8, 192000, 24, 20, 5); },
     SampleKind::Signed24, 8, 192000, 5},
    {"ExtensibleFloat", [] { return extensibleWaveBytes(2, 44100, 32, 32, 4, 3); }, SampleKind::Float32, 2,
     44100, 4},
    {"NoSamples", [] { return waveBytes(1, 22050, 16, 0); }, SampleKind::Signed16, 1, 22050, 0},
    {"OtherChunksAroundAndARiffLengthOfZero",
     [] {
         Bytes b = riffHead();
         appendChunk(b, "LIST", sawtooth(5)); // odd: a pad byte follows
         appendChunk(b, "fmt ", formatBody(1, 11025, 8, 1));
         appendChunk(b, "fact", Bytes(4));
         appendChunk(b, "data", sawtooth(3));
         appendChunk(b, "id3 ", Bytes(1 << 16)); // after the samples: never looked at
         // The id3 chunk still states 65536 bytes but now has 65436. Ahead of the samples that
         // would be refused; behind them it must not matter.
         b.resize(b.size() - 100);
         return b;
     },
     SampleKind::Unsigned8, 1, 11025, 3},
    {"FmtWithItsExtraSize",
     [] {
         Bytes b = riffHead();
         Bytes f = formatBody(2, 32000, 16, 1);
         f.resize(18);
         appendChunk(b, "fmt ", f);
         appendChunk(b, "data", sawtooth(8));
         return b;
     },
     SampleKind::Signed16, 2, 32000, 2},
    {"AfterAThousandChunks", [] { return afterChunks(1000); }, SampleKind::Signed16, 1, 22050, 10},
};

class AcceptedWave : public testing::TestWithParam<Accepted> {};

TEST_P(AcceptedWave, HoldsItsFormatAndSamplesAndAPlainImageOfThem) {
    const Accepted& c = GetParam();
    const Bytes bytes = c.make();
    std::string error;
    const auto wave = parse(bytes, error);
    ASSERT_NE(wave, nullptr) << error;
    const platform::WaveFormat& f = wave->format();
    EXPECT_EQ(f.kind, c.kind);
    EXPECT_EQ(f.channels, c.channels);
    EXPECT_EQ(f.rate, c.rate);
    EXPECT_EQ(wave->frames(), c.frames);
    // Each byte follows from its index alone, so a fresh sawtooth is the expected content wherever
    // the samples lay in the file. Read one byte late, they would begin with 48 and not 11.
    const Bytes samples = sawtooth(wave->sampleBytes());
    EXPECT_EQ(Bytes(wave->samples(), wave->samples() + wave->sampleBytes()), samples);

    // What a system player is handed: a file of its own that says the same.
    const Bytes image(wave->image(), wave->image() + wave->imageBytes());
    const auto again = parse(image, error);
    ASSERT_NE(again, nullptr) << error;
    EXPECT_EQ(again->format().kind, f.kind);
    EXPECT_EQ(again->format().channels, f.channels);
    EXPECT_EQ(again->format().rate, f.rate);
    EXPECT_EQ(again->format().extensible, f.extensible);
    EXPECT_EQ(again->format().validBits, f.validBits);
    EXPECT_EQ(Bytes(again->samples(), again->samples() + again->sampleBytes()), samples);
    // A plain header is 12 + 8 + 16 + 8 = 44 bytes; a 40-byte fmt body makes it 68. Byte 16 is the
    // low byte of the fmt length, and 18 there means two bytes more. No pad byte is counted, so 33
    // bytes of samples under a plain header make 77.
    EXPECT_EQ(image.size(), again->sampleBytes() + (f.extensible ? 68 : 44) + (image[16] == 18 ? 2 : 0));
}

INSTANTIATE_TEST_SUITE_P(Waves, AcceptedWave, testing::ValuesIn(kAccepted),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(SoundBank, ReadsEachNameOnceAndSaysOnceWhyOneCannotPlay) {
    ScopedWorkDir dir;
    writeBytes("good.wav", waveBytes(1, 22050, 16, 100));
    writeBytes("bad.wav", plainWith([](Bytes& b) { put32(b, waveAt::rate, 1); }));
    platform::SoundBank bank;
    testing::internal::CaptureStderr();
    const auto good = bank.find("good.wav");
    ASSERT_NE(good, nullptr);
    // With the file gone, only a kept wave can answer the next lookup.
    fs::remove("good.wav");
    EXPECT_EQ(bank.find("good.wav"), good) << "kept, not read again";
    EXPECT_EQ(bank.find("bad.wav"), nullptr);
    // The name now holds a playable file, but the earlier refusal stands and must not be printed a
    // second time.
    writeBytes("bad.wav", waveBytes(1, 22050, 16, 100));
    EXPECT_EQ(bank.find("bad.wav"), nullptr) << "not read again";
    EXPECT_EQ(bank.find("missing.wav"), nullptr);
    // A refusal from outside overrides a wave already kept: from here on the name finds nothing.
    bank.refuse("good.wav", "the device cannot take it");
    EXPECT_EQ(bank.find("good.wav"), nullptr);
    std::string said = testing::internal::GetCapturedStderr();
    std::erase(said, '\r'); // a text-mode stream on Windows

    const std::string where = " (working directory " + fs::current_path().string() + "): ";
    // Compared whole: one line for each name that fails, in the order of failure, and none for
    // lookups that succeed or repeat.
    EXPECT_EQ(said, "cannot play sound \"bad.wav\"" + where +
                        "unsupported sample rate (1 Hz; 8000 to 192000 Hz play)\n" +
                        "cannot play sound \"missing.wav\"" + where + "file not found\n" +
                        "cannot play sound \"good.wav\"" + where + "the device cannot take it\n");
}

} // namespace

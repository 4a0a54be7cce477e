// The SDL backend's one voice when sound files are broken or hostile, or there is no audio
// device: the call returns at once, the game hears silence, and a good sound still plays after
// a bad one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <tuple>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "file_faults.h"
#include "input_file.h"
#include "png_fixture.h"
#include "sdl_backend.h"
#include "sound.h"
#include "wave_fixture.h"

namespace fs = std::filesystem;

// The sound fuzz target (fuzz/sound_fuzz.cpp), built into this suite.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
using testing_support::FileFault;

namespace {

const char* const kSounds[] = {"ui.wav", "oppa.wav", "bdishch.wav", "sobaka_shuh-shuh.wav"};

struct SoundFault {
    FileFault fault;
    const char* label;
};

const SoundFault kFaults[] = {
    {FileFault::Missing, "missing"},     {FileFault::Empty, "empty"},
    {FileFault::Truncated, "truncated"}, {FileFault::RandomBytes, "random_bytes"},
    {FileFault::Directory, "directory"},
};

// The label of a sound name in a test name: letters and digits only.
std::string label(const std::string& name) {
    std::string out;
    for (char c : name.substr(0, name.find('.')))
        out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out;
}

// The real sounds copied into a scratch working directory.
class SoundFiles {
public:
    SoundFiles() {
        for (const char* name : kSounds)
            fs::copy_file(fs::path(PELLORIN_ASSETS_DIR) / name, fs::path(dir_.path()) / name);
    }
    fs::path path(const std::string& name) const { return fs::path(dir_.path()) / name; }
    const std::string& folder() const { return dir_.path(); }

private:
    testing_support::ScopedWorkDir dir_;
};

// Sets an environment variable for one test and puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class BrokenSound : public ::testing::TestWithParam<std::tuple<const char*, SoundFault>> {};

TEST_P(BrokenSound, IsSilenceAndTheNextGoodSoundPlays) {
    const auto& [name, fault] = GetParam();
    // A device that opens without a sound card, and windows that need no display.
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy"), video("SDL_VIDEODRIVER", "dummy");
    SoundFiles files;
    testing_support::breakFile(files.path(name), fault.fault);
    ASSERT_FALSE(HasFatalFailure());
    platform::SdlBackend backend;
    const std::string good = std::string(name) == kSounds[0] ? kSounds[1] : kSounds[0];

    backend.sound().playSound(good);
    ASSERT_TRUE(backend.sound().audioOpen()) << "the dummy audio driver should open";
    ASSERT_TRUE(backend.sound().playing());
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(backend.sound().playSound(name));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(backend.sound().playing()) << "the broken sound still ends the one before";
    EXPECT_NE(said.find(name), std::string::npos) << said;
    EXPECT_NE(said.find(files.folder()), std::string::npos) << said;
    EXPECT_NO_THROW(backend.sound().playSound(name)) << "tried again";
    backend.sound().playSound(good);
    EXPECT_TRUE(backend.sound().playing()) << "a good sound after the broken one";
}

INSTANTIATE_TEST_SUITE_P(AllSounds, BrokenSound,
                         ::testing::Combine(::testing::ValuesIn(kSounds), ::testing::ValuesIn(kFaults)),
                         [](const auto& info) {
                             return label(std::get<0>(info.param)) + "_" + std::get<1>(info.param).label;
                         });

TEST(NoAudioDevice, EverySoundIsSilentAndSaidOnce) {
    // Read by SDL when the first sound opens the audio device.
    ScopedEnv audio("SDL_AUDIODRIVER", "none_such"), video("SDL_VIDEODRIVER", "dummy");
    SoundFiles files;
    platform::SdlBackend backend;
    testing::internal::CaptureStderr();
    for (int round = 0; round < 2; ++round)
        for (const char* name : kSounds)
            EXPECT_NO_THROW(backend.sound().playSound(name)) << name;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(backend.sound().audioOpen());
    EXPECT_FALSE(backend.sound().playing());
    const auto first = said.find("playing silently");
    EXPECT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find("playing silently", first + 1), std::string::npos) << "said once: " << said;
}

// Hostile files in place of the title sound, through the game's own call on the real backend.
// Each runs in a child process that is killed after its deadline: a hang fails, it does not
// hold up the suite.
constexpr auto kDeadline = std::chrono::seconds(1);
const char* const kHostile = "sobaka_shuh-shuh.wav";

struct HostileSound {
    const char* label;
    std::function<void(const fs::path&)> make; // puts the file in place of the good one
    const char* reason;                        // in the line on standard error; null: it plays
};

// A small plain file of ours with one change.
std::function<void(const fs::path&)> spoilt(std::function<void(testing_support::Bytes&)> change) {
    return [change](const fs::path& file) {
        testing_support::Bytes b = testing_support::waveBytes(1, 22050, 16, 2000);
        change(b);
        testing_support::writeBytes(file, b);
    };
}

using testing_support::put16;
using testing_support::put32;
namespace at = testing_support::waveAt;

const HostileSound kHostileSounds[] = {
    {"Rate1Hz",
     [](const fs::path& file) {
         testing_support::Bytes b = testing_support::readBytes(file); // the shipped sound itself
         put32(b, at::rate, 1);
         testing_support::writeBytes(file, b);
     },
     "unsupported sample rate (1 Hz"},
    {"NoChannels", spoilt([](auto& b) { put16(b, at::channels, 0); }), "unsupported channel count (0"},
    {"AbsurdBlockAlign", spoilt([](auto& b) { put16(b, at::blockAlign, 0xFFFF); }),
     "inconsistent block align"},
    {"Bits0", spoilt([](auto& b) { put16(b, at::bits, 0); }), "unsupported sample size (0 bits"},
    {"Bits7", spoilt([](auto& b) { put16(b, at::bits, 7); }), "unsupported sample size (7 bits"},
    {"DataBeyondTheFile", spoilt([](auto& b) { put32(b, at::dataLength, 0x7FFFFFF0); }),
     "the data chunk runs past the end of the file"},
    {"ChunkLengthThatOverflows", spoilt([](auto& b) { std::memcpy(&b[12], "LIST\xFF\xFF\xFF\xFF", 8); }),
     "a chunk runs past the end of the file"},
    {"NoFmt", spoilt([](auto& b) { b[15] = 'x'; }), "no fmt chunk"},
    {"NoData", spoilt([](auto& b) { b[at::dataId] = 'D'; }), "no data chunk"},
    {"NamedPipe",
     [](const fs::path& file) {
         fs::remove(file);
         ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
     },
     "not a regular file (a named pipe)"},
    {"SymlinkToDevZero",
     [](const fs::path& file) {
         fs::remove(file);
         fs::create_symlink("/dev/zero", file);
     },
     "not a regular file (a device)"},
    {"Sparse2GB",
     [](const fs::path& file) {
         testing_support::writeBytes(file, testing_support::waveBytes(1, 22050, 16, 10));
         fs::resize_file(file, 2ULL << 30);
     },
     "file too large"},
    {"LargestAtTheLowestRate",
     [](const fs::path& file) {
         const std::size_t frames = platform::maxInputFileBytes - at::samples;
         testing_support::writeBytes(file, testing_support::waveBytes(1, platform::minWaveRate, 8, frames));
         ASSERT_EQ(fs::file_size(file), platform::maxInputFileBytes);
     },
     nullptr},
};

// Runs `checks` in a child process on SDL's dummy drivers and gives it kDeadline: a child still
// running then is killed, which fails like a failed check.
testing::AssertionResult passesInTime(const std::function<void()>& checks) {
    const pid_t child = fork();
    if (child < 0) return testing::AssertionFailure() << "cannot fork";
    if (child == 0) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        checks();
        std::fflush(nullptr);
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (done == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return testing::AssertionFailure() << "killed: still running after " << kDeadline.count() << " s";
    }
    if (!WIFEXITED(status)) return testing::AssertionFailure() << "ended by signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) != 0) return testing::AssertionFailure() << "its checks failed (above)";
    return testing::AssertionSuccess();
}

// What the child checks, through PlaySoundA as the game calls it.
void playHostileSound(const HostileSound& c, const SoundFiles& files) {
    platform::setBackend(std::make_unique<platform::SdlBackend>());
    const platform::SdlSound& voice = static_cast<platform::SdlBackend&>(platform::backend()).sound();
    PlaySoundA(kSounds[0], nullptr, SND_ASYNC);
    ASSERT_TRUE(voice.playing()) << "the dummy audio device should play";
    testing::internal::CaptureStderr();
    PlaySoundA(kHostile, nullptr, SND_ASYNC);
    const bool played = voice.playing();
    PlaySoundA(kHostile, nullptr, SND_ASYNC); // once more: not said again
    const std::string said = testing::internal::GetCapturedStderr();
    if (c.reason) {
        EXPECT_FALSE(played) << "silence, and the end of the sound before";
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
        EXPECT_NE(said.find(std::string("\"") + kHostile + "\""), std::string::npos) << said;
        EXPECT_NE(said.find(files.folder()), std::string::npos) << said;
        EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    } else {
        EXPECT_TRUE(played);
        EXPECT_EQ(said, "");
        // The device takes it: the callback converts it a piece at a time (the deadline
        // ends the wait).
        while (voice.framesPlayed() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    PlaySoundA(kSounds[0], nullptr, SND_ASYNC);
    EXPECT_TRUE(voice.playing()) << "a good sound after the hostile one";
    platform::setBackend(nullptr);
}

class HostileSoundFile : public ::testing::TestWithParam<HostileSound> {};

TEST_P(HostileSoundFile, IsSilenceSaidOnceAndNeverHoldsUpTheGame) {
    SoundFiles files;
    GetParam().make(files.path(kHostile));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(passesInTime([&] { playHostileSound(GetParam(), files); }));
}

INSTANTIATE_TEST_SUITE_P(Sounds, HostileSoundFile, ::testing::ValuesIn(kHostileSounds),
                         [](const auto& info) { return std::string(info.param.label); });

// Every input that once failed the sound fuzz target passes it now, in time.
std::vector<fs::path> fuzzRegressions() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(PELLORIN_SOUND_FUZZ_REGRESSIONS))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

class SoundFuzzRegression : public ::testing::TestWithParam<fs::path> {};

TEST_P(SoundFuzzRegression, PassesTheFuzzTarget) {
    const std::vector<std::uint8_t> input = testing_support::readBytes(GetParam());
    EXPECT_TRUE(passesInTime([&] { LLVMFuzzerTestOneInput(input.data(), input.size()); }));
}

INSTANTIATE_TEST_SUITE_P(Inputs, SoundFuzzRegression, ::testing::ValuesIn(fuzzRegressions()),
                         [](const auto& info) { return label(info.param.filename().string()); });

} // namespace

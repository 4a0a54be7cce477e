// The SDL backend's one voice when sound files are broken or there is no audio device: the
// call returns, the game hears silence, and a good sound still plays after a bad one.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>

#include "file_faults.h"
#include "png_fixture.h"
#include "sdl_backend.h"

namespace fs = std::filesystem;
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

    backend.playSound(good);
    ASSERT_TRUE(backend.sound().audioOpen()) << "the dummy audio driver should open";
    ASSERT_TRUE(backend.sound().playing());
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(backend.playSound(name));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(backend.sound().playing()) << "the broken sound still ends the one before";
    EXPECT_NE(said.find(name), std::string::npos) << said;
    EXPECT_NE(said.find(files.folder()), std::string::npos) << said;
    EXPECT_NO_THROW(backend.playSound(name)) << "tried again";
    backend.playSound(good);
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
            EXPECT_NO_THROW(backend.playSound(name)) << name;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(backend.sound().audioOpen());
    EXPECT_FALSE(backend.sound().playing());
    const auto first = said.find("playing silently");
    EXPECT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find("playing silently", first + 1), std::string::npos) << "said once: " << said;
}

} // namespace

// PlaySoundA hands names to the backend and never fails the caller.
#include <stdexcept>

#include <gtest/gtest.h>

#include "headless_backend.h"
#include "png_fixture.h"
#include "sound.h"
#include "wave_fixture.h"

namespace {

// playSound throws on each call, so if PlaySoundA let a backend's exception through, the
// EXPECT_NO_THROW checks that run with this backend installed would fail.
class ThrowingBackend : public platform::HeadlessBackend {
public:
    void playSound(const std::string&) override { throw std::runtime_error("no voice"); }
};

class SoundTest : public ::testing::Test {
protected:
    // Takes the test's backend out again, so its recorded names or its throwing playSound do not
    // carry over into the next test.
    void TearDown() override { platform::setBackend(nullptr); }
};

TEST_F(SoundTest, NamesReachTheBackendInOrder) {
    auto owned = std::make_unique<platform::HeadlessBackend>();
    // The reference is taken before the move, which leaves owned null. It is good for as long as
    // this backend stays installed.
    platform::HeadlessBackend& sink = *owned;
    platform::setBackend(std::move(owned));
    EXPECT_EQ(PlaySoundA("ui.wav", nullptr, SND_ASYNC), 1);
    EXPECT_EQ(PlaySoundA("bdishch.wav", nullptr, SND_ASYNC), 1);
    EXPECT_EQ(PlaySoundA("bdishch.wav", nullptr, SND_ASYNC), 1);
    EXPECT_EQ(sink.sounds(), (std::vector<std::string>{"ui.wav", "bdishch.wav", "bdishch.wav"}));
    // A null name also returns 1 but is not recorded, so the count stays at 3.
    EXPECT_EQ(PlaySoundA(nullptr, nullptr, SND_ASYNC), 1);
    EXPECT_EQ(sink.sounds().size(), 3u);
    sink.clearSounds();
    EXPECT_TRUE(sink.sounds().empty());
}

TEST_F(SoundTest, NeverThrowsNorMakesABackend) {
    platform::setBackend(nullptr);
    EXPECT_EQ(PlaySoundA("ui.wav", nullptr, SND_ASYNC), 1);
    EXPECT_FALSE(platform::hasBackend());
    platform::setBackend(std::make_unique<ThrowingBackend>());
    EXPECT_NO_THROW(EXPECT_EQ(PlaySoundA("oppa.wav", nullptr, SND_ASYNC), 1));
    EXPECT_NO_THROW(EXPECT_EQ(PlaySoundA(nullptr, nullptr, SND_ASYNC), 1));
}

TEST_F(SoundTest, TheHeadlessBackendChecksTheRealFileAndSaysOnceWhyItCannotPlay) {
    testing_support::ScopedWorkDir dir;
    testing_support::Bytes cut = testing_support::waveBytes(1, 22050, 16, 100);
    // One byte short: the chunk sizes were written for the whole wave, so the header now promises
    // one byte more than the file holds.
    cut.resize(cut.size() - 1);
    testing_support::writeBytes("cut.wav", cut);
    testing_support::writeBytes("good.wav", testing_support::waveBytes(1, 22050, 16, 100));
    auto owned = std::make_unique<platform::HeadlessBackend>();
    platform::HeadlessBackend& sink = *owned;
    platform::setBackend(std::move(owned));
    testing::internal::CaptureStderr();
    for (int round = 0; round < 3; ++round)
        for (const char* name : {"cut.wav", "good.wav"})
            PlaySoundA(name, nullptr, SND_ASYNC);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(sink.sounds().size(), 6u) << "every name is recorded, playable or not";
    // With text captured, this holds when the first newline is the last character. With none, find
    // gives npos and size() - 1 wraps to the same value, so the two searches below are what catch
    // empty output.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
    EXPECT_NE(said.find("\"cut.wav\""), std::string::npos) << said;
    EXPECT_NE(said.find("the data chunk runs past the end of the file"), std::string::npos) << said;
}

} // namespace

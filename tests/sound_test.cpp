// PlaySoundA hands names to the backend and never fails the caller.
#include <stdexcept>

#include <gtest/gtest.h>

#include "headless/headless_backend.h"
#include "sound.h"

namespace {

class ThrowingBackend : public platform::HeadlessBackend {
public:
    void playSound(const std::string&) override { throw std::runtime_error("no voice"); }
};

class SoundTest : public ::testing::Test {
protected:
    void TearDown() override { platform::setBackend(nullptr); }
};

TEST_F(SoundTest, NamesReachTheBackendInOrder) {
    auto owned = std::make_unique<platform::HeadlessBackend>();
    platform::HeadlessBackend& sink = *owned;
    platform::setBackend(std::move(owned));
    EXPECT_EQ(PlaySoundA("ui.wav", nullptr, SND_ASYNC), 1);
    EXPECT_EQ(PlaySoundA("bdishch.wav", nullptr, SND_ASYNC), 1);
    EXPECT_EQ(PlaySoundA("bdishch.wav", nullptr, SND_ASYNC), 1);
    EXPECT_EQ(sink.sounds(), (std::vector<std::string>{"ui.wav", "bdishch.wav", "bdishch.wav"}));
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

} // namespace

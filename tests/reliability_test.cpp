// The game under faults: broken picture files, storms of keys and a clock thrown about. It must
// report what is wrong, never crash, and keep what holds in play after every frame.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "application.h"
#include "carpetarray.h"
#include "dust.h"
#include "file_faults.h"
#include "flea.h"
#include "game_harness.h"
#include "game_invariants.h"
#include "png_fixture.h"
#include "unit2.h"
#include "virtual_keys.h"

namespace fs = std::filesystem;

namespace {

using testing_support::FileFault;

struct FaultCase {
    FileFault fault;
    const char* label;
    const char* reason; // what the error must say is wrong
};

const FaultCase kFaults[] = {
    {FileFault::Missing, "missing", "file not found"},
    {FileFault::Empty, "empty", "empty file"},
    {FileFault::Truncated, "truncated", "truncated or corrupt"},
    {FileFault::RandomBytes, "random_bytes", "not a PNG picture"},
    {FileFault::Directory, "directory", "is a directory"},
    {FileFault::HugePngHeader, "huge_header", "too large: 60000 x 60000"},
};

struct PictureCase {
    const char* file;
    const char* label;
};

const PictureCase kPictures[] = {
    {"background_entity.png", "background"},
    {"fluffycomix.png", "comic"},
    {"carpet1.png", "carpet1"},
    {"carpet2.png", "carpet2"},
    {"carpet3.png", "carpet3"},
    {"Бегущая_блоха_1.png", "flea1"},
    {"Бегущая_блоха_2.png", "flea2"},
    {"Бегущая_блоха_3.png", "flea3"},
    {"Шерсть.png", "dust"},
};

// The first error reported that names `file`, or an empty string.
std::string errorNaming(const platform::HeadlessBackend& backend, const std::string& file) {
    for (const auto& [title, message] : backend.errors())
        if (message.find(file) != std::string::npos) return message;
    return {};
}

void pressEveryKey(GameHarness& game) {
    for (std::uint16_t k :
         {VK_UP, VK_LEFT, VK_RIGHT, VK_ESCAPE, VK_RETURN, std::uint16_t(0), std::uint16_t(0xFFFF)})
        game.key(k);
}

class BrokenPicture : public ::testing::TestWithParam<std::tuple<PictureCase, FaultCase>> {};

TEST_P(BrokenPicture, IsReportedByNameAndReasonAndNothingCrashes) {
    const auto& [picture, fault] = GetParam();
    testing_support::ScopedWorkDir scratch;
    testing_support::copyFiles(PELLORIN_ASSETS_DIR, scratch.path());
    // The names are UTF-8 text: made into a path as such, they name the same file everywhere.
    const std::string name = picture.file;
    testing_support::breakFile(fs::path(scratch.path()) / fs::path(std::u8string(name.begin(), name.end())),
                               fault.fault);
    ASSERT_FALSE(HasFatalFailure());

    GameHarness game(scratch.path());
    game.start();
    const bool comic = std::string(picture.file) == "fluffycomix.png";
    if (comic) {
        // The comic is read by the ticks through the real timer; each failing load is reported
        // and the play phase still begins on the twelfth tick.
        ASSERT_NE(Form1->Flea, nullptr) << "start-up did not finish";
        int passes = 0;
        Application->runUntil([&] { return Form1->NowTime != 0.0 || ++passes > 10000; });
        EXPECT_EQ(Form1->SchetchikZaderj, 11);
        EXPECT_NE(Form1->NowTime, 0.0) << "no game frame came";
        EXPECT_TRUE(Form1->Panel1->Visible());
        EXPECT_FALSE(Form1->Image1->Visible());
        EXPECT_TRUE(Form1->Image1->Picture().empty());
        pressEveryKey(game);
        game.tick(64);
        EXPECT_TRUE(carpetRowIsUnbroken(*Form1->CA));
    } else {
        EXPECT_EQ(Form2, nullptr) << "no title screen after a failed start-up";
        EXPECT_FALSE(Form1->Timer1->Enabled()) << "no tick ever comes";
        EXPECT_TRUE(Form1->showing()) << "going on shows the play screen";
        pressEveryKey(game);
    }
    const std::string message = errorNaming(game.backend(), picture.file);
    ASSERT_FALSE(message.empty()) << "no error names " << picture.file;
    EXPECT_NE(message.find(fault.reason), std::string::npos) << message;
    EXPECT_NE(message.find(scratch.path()), std::string::npos) << "the folder: " << message;

    Form1->Label2Click(Form1->Label2);
    EXPECT_TRUE(Application->Terminated()) << "the banner's click ends the program";
}

INSTANTIATE_TEST_SUITE_P(AllPictures, BrokenPicture,
                         ::testing::Combine(::testing::ValuesIn(kPictures), ::testing::ValuesIn(kFaults)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).label) + "_" +
                                    std::get<1>(info.param).label;
                         });

// What must hold after every frame, whatever came before it.
::testing::AssertionResult playHolds(const TForm1& form) {
    if (auto row = carpetRowIsUnbroken(*form.CA); !row) return row;
    if (form.ButtonRefreshTimer < 0 || form.ButtonRefreshTimer > 26)
        return ::testing::AssertionFailure() << "key guard at " << form.ButtonRefreshTimer;
    const TDust& dust = *form.MyDust;
    if (dust.Respawned && !(dust.Y == std::floor(dust.Y) && dust.Y >= 101.0 && dust.Y <= 200.0))
        return ::testing::AssertionFailure() << "dust in flight at height " << dust.Y;
    if (!std::isfinite(form.Flea->X) || !std::isfinite(form.Flea->Y))
        return ::testing::AssertionFailure() << "flea at " << form.Flea->X << ", " << form.Flea->Y;
    return ::testing::AssertionSuccess();
}

class InPlay : public ::testing::Test {
protected:
    void SetUp() override {
        game.start();
        ASSERT_NE(Form1->Flea, nullptr) << "start-up did not finish";
        game.skipComic();
        game.tick();
    }
    // Sends a key-down through the message loop as the window system gives it.
    void sendKey(int vk, bool repeat) {
        platform::Event event;
        event.kind = platform::EventKind::KeyDown;
        event.window = Form1->window();
        event.key = vk;
        event.repeat = repeat;
        game.backend().pushEvent(event);
    }
    // Hands every queued event to the play screen; no timer is due meanwhile, since the clock
    // only moves with the frames.
    void deliverKeys() {
        while (game.backend().pendingEvents() > 0)
            Application->processOne(0);
    }
    std::array<double, 9> carpetPositions() const {
        std::array<double, 9> at{};
        for (std::size_t i = 0; i < at.size(); ++i)
            at[i] = Form1->CA->ArrayOfCarpet[i]->RealPosition;
        return at;
    }
    GameHarness game;
};

// A storm of 100,000 key-downs in all, in four games of their own that run side by side.
constexpr int kKeyDowns = 25000;
const std::uint32_t kStormSeeds[] = {424242u, 1717u, 90210u, 31337u};

class KeyStorm : public InPlay, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(KeyStorm, KeepsPlayWhole) {
    const int gameKeys[] = {VK_UP, VK_LEFT, VK_RIGHT, VK_RETURN, VK_ESCAPE};
    std::mt19937 gen(GetParam());
    auto below = [&gen](int n) { return int(gen() % std::uint32_t(n)); };
    int sent = 0, repeats = 0, frames = 0, framesInFlight = 0, deaths = 0;
    int held = 0, burstLeft = 0;
    bool wasDead = false;
    while (sent < kKeyDowns) {
        for (int k = 2 + below(7); k > 0 && sent < kKeyDowns; --k, ++sent) {
            if (burstLeft > 0) {
                // A held key: its auto-repeats spread over the frames that follow.
                if (below(4) == 0) break;
                sendKey(held, true);
                --burstLeft;
                ++repeats;
                continue;
            }
            held = below(5) == 0 ? below(0x10000) : gameKeys[below(5)];
            sendKey(held, false);
            if (below(8) == 0) burstLeft = 2 + below(13);
        }
        deliverKeys();
        // Now and then the score passes 10, so the dust flies in the storm too.
        if (frames % 500 == 0 && Form1->CA->Score <= 10) Form1->CA->Score = 11 + below(300);
        game.tick();
        ++frames;
        framesInFlight += Form1->MyDust->Respawned;
        deaths += Form1->Flea->Dead && !wasDead;
        wasDead = Form1->Flea->Dead;
        ASSERT_TRUE(playHolds(*Form1)) << "after frame " << frames << ", " << sent << " keys";
    }
    EXPECT_GT(repeats, kKeyDowns / 3);
    EXPECT_GT(framesInFlight, 0);
    EXPECT_GT(deaths, 0);
    std::cout << "key storm " << GetParam() << ": " << sent << " key-downs (" << repeats << " auto-repeats), "
              << frames << " frames, " << framesInFlight << " with the dust in flight, " << deaths
              << " deaths\n";
}

INSTANTIATE_TEST_SUITE_P(Seeds, KeyStorm, ::testing::ValuesIn(kStormSeeds));

struct ClockFault {
    const char* label;
    void (*apply)(rtl::ScriptedClock&);
};

const ClockFault kClockFaults[] = {
    // The wall clock set back: the monotonic readings go on as they were.
    {"back_an_hour", [](rtl::ScriptedClock& c) { c.days -= 1.0 / 24.0; }},
    {"forward_a_day", [](rtl::ScriptedClock& c) { c.days += 1.0; }},
    // The program stalled: every reading moves on together, with no frame in between.
    {"stall_10_seconds", [](rtl::ScriptedClock& c) { c.advanceMs(10000.0); }},
};

class ClockThrownAbout : public InPlay, public ::testing::WithParamInterface<ClockFault> {};

TEST_P(ClockThrownAbout, PlayGoesOnAndHolds) {
    Form1->CA->Score = 15;
    Form1->MyDust->RespawnedTimer = 0;
    for (int i = 0; i < 10 && !Form1->MyDust->Respawned; ++i)
        game.tick();
    ASSERT_TRUE(Form1->MyDust->Respawned) << "the dust should be in flight";
    game.key(VK_UP);
    game.tick(5);
    ASSERT_TRUE(playHolds(*Form1));

    GetParam().apply(game.clock());
    for (int frame = 1; frame <= 640; ++frame) {
        game.tick();
        ASSERT_TRUE(playHolds(*Form1)) << "frame " << frame << " after the fault";
        if (frame % 100 == 0) {
            game.key(VK_RETURN);
            game.key(frame % 200 == 0 ? VK_LEFT : VK_RIGHT);
        }
    }
    if (Form1->Flea->Dead) {
        game.key(VK_RETURN);
        game.tick();
    }
    const auto before = carpetPositions();
    game.tick();
    EXPECT_NE(carpetPositions(), before) << "the carpets move again";
    EXPECT_TRUE(playHolds(*Form1));
}

INSTANTIATE_TEST_SUITE_P(Faults, ClockThrownAbout, ::testing::ValuesIn(kClockFaults),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace

// An hour of play, headless, under a scripted clock and scripted keys, with deaths and
// restarts: the program's memory must not grow once it has started.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iostream>
#include <random>

#include "application.h"
#include "carpetarray.h"
#include "dust.h"
#include "flea.h"
#include "game_harness.h"
#include "game_invariants.h"
#include "timer.h"
#include "virtual_keys.h"

namespace {

// Frames are eight timer periods long (125 ms, 8 a second): the same hour of game time in an
// eighth of the frames, so the soak stays well within a minute.
constexpr double kFrameMs = 125.0;
constexpr int kFramesPerMinute = 60 * 8;
constexpr int kMinutes = 60;
// Slack for the allocator's own bookkeeping.
constexpr long kSlackBytes = 2L * 1024 * 1024;

long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

TEST(Soak, AnHourOfPlayDoesNotGrowMemory) {
    GameHarness game;
    game.start();
    ASSERT_NE(Form1->Flea, nullptr) << "start-up did not finish";
    game.skipComic();

    std::mt19937 gen(777u);
    auto below = [&gen](int n) { return int(gen() % std::uint32_t(n)); };
    const std::uint16_t jumps[] = {VK_UP, VK_RIGHT, VK_LEFT};
    long warm = 0;
    int deaths = 0, restarts = 0, deadFor = 0;
    for (int frame = 1; frame <= kMinutes * kFramesPerMinute; ++frame) {
        // A player who jumps every two seconds or so, now and then presses Esc, and restarts a
        // moment after each death.
        if (Form1->Flea->Dead) {
            deaths += deadFor == 0;
            if (++deadFor == 8) {
                game.key(VK_RETURN);
                ++restarts;
                deadFor = 0;
            }
        } else if (below(16) == 0) {
            game.key(below(40) == 0 ? VK_ESCAPE : jumps[below(3)]);
        }
        game.clock().advanceMs(kFrameMs - platform::kMinTimerPeriodMs);
        game.tick();
        // The message loop's own pass: the play screen is composed and presented.
        Application->processOne(0);
        game.backend().clearSounds(); // the recording sink is the test's, not the game's
        if (frame % 64 == 0) {
            ASSERT_TRUE(carpetRowIsUnbroken(*Form1->CA)) << "frame " << frame;
        }
        if (frame == kFramesPerMinute) warm = residentBytes();
    }
    const long end = residentBytes();
    std::cout << "soak: " << kMinutes * kFramesPerMinute << " frames of " << kFrameMs << " ms, " << deaths
              << " deaths, " << restarts << " restarts; resident " << warm / 1024 << " KiB after a minute, "
              << end / 1024 << " KiB after the hour\n";
    EXPECT_GT(deaths, 0);
    EXPECT_GT(restarts, 0);
    EXPECT_LE(end - warm, kSlackBytes) << "from " << warm << " to " << end << " bytes";
}

} // namespace

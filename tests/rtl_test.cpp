// The clock and the random generator: bounds, spread, repeatability, and the scripted clock.
#include <chrono>
#include <climits>
#include <cmath>
#include <ctime>

#include <gtest/gtest.h>

#include "rtl.h"

namespace {

// Local wall time in days since 1899-12-30, worked out independently of the library.
double wallDays() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
    const long offset = long(_mkgmtime(&local) - now);
#else
    localtime_r(&now, &local);
    const long offset = local.tm_gmtoff;
#endif
    return (double(now) + double(offset)) / 86400.0 + 25569.0;
}

class RtlTest : public ::testing::Test {
protected:
    void TearDown() override { rtl::setClockSource(nullptr); }
};

TEST_F(RtlTest, RandomStaysWithinItsBound) {
    rtl::seedRandom(7);
    for (int n : {1, 2, 3, 5, 60, 100, 1 << 30, INT_MAX})
        for (int i = 0; i < 2000; ++i) {
            const int r = Random(n);
            ASSERT_GE(r, 0) << n;
            ASSERT_LT(r, n) << n;
        }
    for (int n : {0, -1, INT_MIN})
        EXPECT_EQ(Random(n), 0);
}

TEST_F(RtlTest, RandomIsEvenlySpread) {
    rtl::seedRandom(12345);
    for (int n : {2, 3, 5, 100}) {
        std::vector<int> counts(std::size_t(n), 0);
        const int draws = 2000 * n;
        for (int i = 0; i < draws; ++i)
            ++counts[std::size_t(Random(n))];
        for (int c : counts) {
            EXPECT_GT(c, 1700) << n; // 2000 expected; loose, many standard deviations wide
            EXPECT_LT(c, 2300) << n;
        }
    }
}

TEST_F(RtlTest, SameSeedSameSequenceOnEveryLibrary) {
    rtl::seedRandom(5489); // the generator's reference seed: its first output is 3499211612
    EXPECT_EQ(Random(100), 12);
    rtl::ScriptedClock clock;
    rtl::setClockSource(&clock);
    std::vector<int> first, second, other;
    Randomize();
    for (int i = 0; i < 20; ++i)
        first.push_back(Random(1000));
    Randomize();
    for (int i = 0; i < 20; ++i)
        second.push_back(Random(1000));
    clock.advanceMs(1);
    Randomize();
    for (int i = 0; i < 20; ++i)
        other.push_back(Random(1000));
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
}

TEST_F(RtlTest, SystemNowIsMonotonicWholeMillisecondsNearTheWallClock) {
    const double before = Now();
    EXPECT_NEAR(before, wallDays(), 3.0 / 86400.0);
    double last = before;
    for (int i = 0; i < 10000; ++i) {
        const double now = Now();
        ASSERT_GE(now, last);
        last = now;
    }
    const double ms = last * 86400000.0;
    EXPECT_NEAR(ms, std::round(ms), 0.01);
    const std::uint32_t t0 = GetTickCount();
    EXPECT_LT(GetTickCount() - t0, 60000u);
}

TEST_F(RtlTest, ScriptedClockMovesAllReadingsTogether) {
    rtl::ScriptedClock clock;
    const double days = clock.days;
    const std::uint32_t ticks = clock.ticks;
    rtl::setClockSource(&clock);
    EXPECT_EQ(&rtl::clockSource(), &clock);
    for (int i = 0; i < 64; ++i)
        clock.advanceMs(15.625); // 64 ticks of a 64 Hz timer: one second, no drift
    EXPECT_EQ(GetTickCount(), ticks + 1000);
    EXPECT_DOUBLE_EQ(clock.monotonicMs(), 1000.0);
    EXPECT_NEAR(Now(), days + 1.0 / 86400.0, 1e-9);
    clock.advanceMs(-500); // the clock set back
    EXPECT_EQ(GetTickCount(), ticks + 500);
    EXPECT_NEAR(Now(), days + 0.5 / 86400.0, 1e-9);

    rtl::setClockSource(nullptr);
    EXPECT_NE(&rtl::clockSource(), &clock);
    EXPECT_NEAR(Now(), wallDays(), 3.0 / 86400.0);
}

} // namespace

// The run-time library's clock and random numbers: one clock source, one generator.
#include "rtl.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <random>

namespace {

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + std::int64_t(doe) - 719468;
}

constexpr std::int64_t msPerDay = 86400000;
// 1899-12-30, day 0 of the date-time type, lies 25569 days before 1970-01-01.
constexpr std::int64_t epochShiftDays = 25569;

// The system clock: the local wall time read once, then moved on by the steady clock, so that
// a change of the system time does not jump the game.
class SystemClock : public rtl::ClockSource {
public:
    SystemClock() : steadyAnchor_(std::chrono::steady_clock::now()) {
        using namespace std::chrono;
        const auto wall = system_clock::now();
        const std::time_t secs = system_clock::to_time_t(wall);
        const auto ms = duration_cast<milliseconds>(wall.time_since_epoch()).count() % 1000;
        std::tm local{};
#ifdef _WIN32
        localtime_s(&local, &secs);
#else
        localtime_r(&secs, &local);
#endif
        const std::int64_t day =
            daysFromCivil(local.tm_year + 1900, unsigned(local.tm_mon + 1), unsigned(local.tm_mday)) +
            epochShiftDays;
        const std::int64_t msOfDay = ((local.tm_hour * 60LL + local.tm_min) * 60LL + local.tm_sec) * 1000LL +
                                     (ms < 0 ? ms + 1000 : ms);
        wallAnchorMs_ = day * msPerDay + msOfDay;
    }

    double nowDays() override {
        const auto elapsed = std::int64_t(std::llround(monotonicMs()));
        return double(wallAnchorMs_ + elapsed) / double(msPerDay);
    }
    std::uint32_t tickCount() override {
        return std::uint32_t(std::int64_t(std::floor(monotonicMs())));
    }
    double monotonicMs() override {
        const auto elapsed = std::chrono::steady_clock::now() - steadyAnchor_;
        return std::chrono::duration<double, std::milli>(elapsed).count();
    }

private:
    std::chrono::steady_clock::time_point steadyAnchor_;
    std::int64_t wallAnchorMs_ = 0;
};

// The run-time library's state, made on first use: the program's one random generator, and
// the clock slot with the system clock that serves while no test has installed a clock.
struct RunTime {
    std::mt19937 generator{5489u};
    SystemClock systemClock;
    rtl::ClockSource* installed = nullptr; // not owned
};

RunTime& runTime() {
    static RunTime state;
    return state;
}

std::mt19937& generator() {
    return runTime().generator;
}

} // namespace

double Now() {
    return rtl::clockSource().nowDays();
}

std::uint32_t GetTickCount() {
    return rtl::clockSource().tickCount();
}

void Randomize() {
    generator().seed(GetTickCount());
}

int Random(int n) {
    if (n < 1) return 0;
    // Rejection keeps every result equally likely and the sequence the same on every
    // standard library (the distributions of <random> are not specified bit for bit).
    const std::uint64_t range = std::uint64_t(1) << 32;
    const std::uint64_t limit = range - range % std::uint64_t(n);
    std::uint64_t r = generator()();
    while (r >= limit)
        r = generator()();
    return int(r % std::uint64_t(n));
}

namespace rtl {

void ScriptedClock::advanceMs(double ms) {
    days += ms / double(msPerDay);
    // Ticks follow the whole milliseconds of monoMs, so small steps add up without drift.
    const auto before = std::int64_t(std::floor(monoMs));
    monoMs += ms;
    ticks += std::uint32_t(std::int64_t(std::floor(monoMs)) - before);
}

void setClockSource(ClockSource* clock) {
    runTime().installed = clock;
}

ClockSource& clockSource() {
    RunTime& state = runTime();
    if (state.installed) return *state.installed;
    return state.systemClock;
}

void seedRandom(std::uint32_t seed) {
    generator().seed(seed);
}

} // namespace rtl

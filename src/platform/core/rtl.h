// The run-time library the game calls: the date-time clock, the millisecond tick count and
// the program's one random generator.
#pragma once

#include <cstdint>

// Local date and time in days since 1899-12-30, the time of day as the fraction, to the
// millisecond. Read from a monotonic clock anchored to the wall clock once at start, so a
// change of the system time does not throw the game about.
double Now();
// Milliseconds from a fixed point in the past (wraps after about 49 days).
std::uint32_t GetTickCount();
// Reseeds the one generator from GetTickCount().
void Randomize();
// A whole number from 0 to n - 1, evenly spread; 0 for n below 1.
int Random(int n);

namespace rtl {

// Where Now, GetTickCount and the message loop's timers read the time. The system clock
// serves unless a test installs its own.
class ClockSource {
public:
    virtual ~ClockSource() = default;
    virtual double nowDays() = 0;
    virtual std::uint32_t tickCount() = 0;
    // Monotonic milliseconds, for timers.
    virtual double monotonicMs() = 0;
};

// A clock that stands still until the test moves it.
class ScriptedClock : public ClockSource {
public:
    double days = 46000.5; // some afternoon in 2025
    std::uint32_t ticks = 1000000;
    double monoMs = 0.0;

    double nowDays() override { return days; }
    std::uint32_t tickCount() override { return ticks; }
    double monotonicMs() override { return monoMs; }
    // Moves all three readings on together.
    void advanceMs(double ms);
};

// Installs `clock` (not owned) in place of the system clock; nullptr restores the system clock.
void setClockSource(ClockSource* clock);
ClockSource& clockSource();
// Seeds the generator directly, for tests that need a known sequence.
void seedRandom(std::uint32_t seed);

} // namespace rtl

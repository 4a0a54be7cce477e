// TTimer: deadlines on the 64 Hz grid, re-arming rules, and how many ticks a simulated second
// gives when the real message loop runs them.
#include <memory>
#include <vector>

#include "timer.h"
#include "window_fixture.h"

using namespace window_test;

namespace {

using TimerTest = WindowTest;

// Runs the application's loop until the clock passes `untilMs`; the test backend moves the
// clock on by each wait (at most 50 ms, so that the clock moves with no timer running too).
void runUntilMs(rtl::ScriptedClock& clock, double untilMs) {
    // The <= keeps the loop going at exactly untilMs, so a timer due at 1000 still gets a pass
    // when untilMs is 1000. The clock ends past the limit.
    while (clock.monoMs <= untilMs)
        Application->processOne(50);
}

// From 16 ms up the deadline is the start plus the interval. Below the 15.625 ms period it is the
// first grid point not before that sum: 999.5 + 1 is 1000.5, just past the grid point at 1000 (64
// x 15.625), so the timer is due at 1015.625.
TEST_F(TimerTest, ADeadlineIsOneIntervalOnOrTheNextGridPointBelowTheMinimumPeriod) {
    struct Case {
        double startMs;
        unsigned interval;
        double dueMs;
    };
    const Case cases[] = {
        {0, 1, 15.625},       {15.625, 1, 31.25}, {16, 1, 31.25},  {31.25, 15, 46.875},
        {0, 15, 15.625},      {0, 16, 16},        {3, 100, 103},   {1000, 1, 1015.625},
        {999.5, 1, 1015.625}, {40, 250, 290},     {0, 1000, 1000},
    };
    for (const Case& c : cases) {
        clock.monoMs = c.startMs;
        TTimer timer(nullptr);
        timer.SetInterval(c.interval);
        timer.SetEnabled(false);
        timer.SetEnabled(true);
        EXPECT_DOUBLE_EQ(timer.dueMs(), c.dueMs) << c.startMs << " + " << c.interval;
    }
}

// A tick at exactly 1000 ms counts. Intervals of 1 and 10 run at the 15.625 ms period, and 64 of
// those make 1000. At 16 ms the 62nd tick falls on 992 and the next would be at 1008.
TEST_F(TimerTest, ASimulatedSecondGivesTheExpectedTicksAndNoneEarly) {
    struct Case {
        unsigned interval;
        bool restartInHandler; // as the play screen's frame timer does
        int ticks;
    };
    const Case cases[] = {
        {1, true, 64},    {1, false, 64},  {10, true, 64},  {16, true, 62},
        {100, false, 10}, {100, true, 10}, {250, false, 4}, {1000, false, 1},
    };
    for (const Case& c : cases) {
        clock.monoMs = 0;
        TTimer* timer = makeOwned<TTimer>(Application);
        timer->SetInterval(c.interval);
        std::vector<double> firedAt;
        double armedAt = clock.monoMs;
        // The handler refers to this pass's firedAt, armedAt and timer, so it must not run after
        // the pass; resetForTests is called before they go out of scope.
        timer->OnTimer = [&](TObject*) {
            EXPECT_GE(clock.monoMs - armedAt, double(c.interval)) << "a tick came early";
            firedAt.push_back(clock.monoMs);
            if (c.restartInHandler) {
                timer->SetEnabled(false);
                timer->SetEnabled(true);
            }
            // Taken after the restart, so the next tick is measured from the latest arming.
            armedAt = clock.monoMs;
        };
        runUntilMs(clock, 1000);
        EXPECT_EQ(int(firedAt.size()), c.ticks) << "interval " << c.interval;
        Application->resetForTests();
    }
}

TEST_F(TimerTest, ATimerRunsOnlyWhileEnabled) {
    int ticks = 0;
    TTimer* stopped = makeOwned<TTimer>(Application);
    stopped->SetInterval(10);
    stopped->SetEnabled(false);
    stopped->OnTimer = [&](TObject*) { ++ticks; };
    TTimer* once = makeOwned<TTimer>(Application);
    once->SetInterval(100);
    int onceTicks = 0;
    once->OnTimer = [&](TObject*) {
        ++onceTicks;
        once->SetEnabled(false); // a handler that stops its timer is obeyed
    };
    TTimer* zero = makeOwned<TTimer>(Application);
    zero->SetInterval(0);
    zero->OnTimer = [&](TObject*) { ++ticks; };
    runUntilMs(clock, 1000);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(onceTicks, 1);
    // A negative time means that no timer is waiting: one was switched off before it ran, one
    // stopped itself after its tick, and an interval of 0 does not run at all.
    EXPECT_LT(Application->Timers().nextDueMs(), 0.0);
}

// The steps act on one timer in turn, so each expected deadline builds on the step before. The new
// interval at 70 gives 70 + 200 = 270; stopping and the change while stopped leave 270 in place;
// starting at 90 gives 90 + 100 = 190.
TEST_F(TimerTest, OnlyARealChangeRearmsATimer) {
    TTimer timer(nullptr);
    timer.SetInterval(100); // armed at 0: due 100
    struct Step {
        const char* what;
        double atMs;
        void (*act)(TTimer&);
        double dueMs;
    };
    const Step steps[] = {
        {"enabled again while enabled", 50, [](TTimer& t) { t.SetEnabled(true); }, 100},
        {"the same interval", 60, [](TTimer& t) { t.SetInterval(100); }, 100},
        {"a new interval", 70, [](TTimer& t) { t.SetInterval(200); }, 270},
        {"stopped", 80, [](TTimer& t) { t.SetEnabled(false); }, 270},
        {"a new interval while stopped", 85, [](TTimer& t) { t.SetInterval(100); }, 270},
        {"started", 90, [](TTimer& t) { t.SetEnabled(true); }, 190},
    };
    for (const Step& s : steps) {
        clock.monoMs = s.atMs;
        s.act(timer);
        EXPECT_DOUBLE_EQ(timer.dueMs(), s.dueMs) << s.what;
    }
}

TEST_F(TimerTest, DueTimersFireOncePerPassInOrderOfDueTime) {
    std::vector<int> order;
    // Made first but due last, at 30 against 20, so the firing order cannot come from the order of
    // creation.
    auto late = std::make_unique<TTimer>(nullptr);
    late->SetInterval(30);
    late->OnTimer = [&](TObject*) { order.push_back(30); };
    TTimer early(nullptr);
    early.SetInterval(20);
    early.OnTimer = [&](TObject*) { order.push_back(20); };
    clock.monoMs = 100; // both long overdue: still one tick each
    Application->Timers().fireDue();
    EXPECT_EQ(order, (std::vector<int>{20, 30}));
    EXPECT_DOUBLE_EQ(early.dueMs(), 120); // periodic, from the firing time
    EXPECT_DOUBLE_EQ(late->dueMs(), 130);
    late.reset();
    EXPECT_DOUBLE_EQ(Application->Timers().nextDueMs(), 120);
}

// killer is due at 10 and victim at 20, so one pass finds both due and the first handler destroys
// the second timer. fireDue must notice this before it touches the next timer, or it would use
// freed memory.
TEST_F(TimerTest, ATimerFreedByAnEarlierHandlerDoesNotFire) {
    auto victim = std::make_unique<TTimer>(nullptr);
    victim->SetInterval(20);
    bool victimFired = false;
    victim->OnTimer = [&](TObject*) { victimFired = true; };
    TTimer killer(nullptr);
    killer.SetInterval(10);
    killer.OnTimer = [&](TObject*) { victim.reset(); };
    clock.monoMs = 50;
    Application->Timers().fireDue();
    EXPECT_FALSE(victimFired);
}

} // namespace

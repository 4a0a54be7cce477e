// TTimer: raises OnTimer on the GUI thread every Interval milliseconds while enabled. A tick
// comes no sooner than one interval after the timer was (re)started, and never more often
// than the platform's minimum timer period of 15.625 ms.
#pragma once

#include <vector>

#include "object.h"

namespace platform {
class TimerList;
}

class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    unsigned Interval() const { return interval_; }
    // A new interval on a running timer starts it anew.
    void SetInterval(unsigned ms);
    bool Enabled() const { return enabled_; }
    // True on a stopped timer starts it anew; setting the value it already has does nothing.
    void SetEnabled(bool v);

    TNotifyEvent OnTimer;

    double dueMs() const { return dueMs_; } // monotonic ms of the next tick, while enabled
    // Interval, Enabled, OnTimer; Left and Top say where the designer put its icon.
    bool readProperty(const PropertyDef& p, PropertyReader& r) override;

private:
    void arm();
    unsigned interval_ = 1000;
    bool enabled_ = true;
    double dueMs_ = 0.0;
    friend class platform::TimerList;
};

namespace platform {
// The platform's minimum timer period, in milliseconds.
constexpr double kMinTimerPeriodMs = 15.625;

// The timers in existence, as the message loop sees them. The application keeps the one list
// (TApplication::Timers); a timer joins it when made and leaves it when freed.
class TimerList {
public:
    void add(TTimer* timer) { timers_.push_back(timer); }
    void remove(const TTimer* timer);
    // When the next enabled timer is due (monotonic ms), or a negative value when none is.
    double nextDueMs() const;
    // Raises OnTimer of every enabled timer that is due now, each once, in order of due time.
    void fireDue();

private:
    bool alive(const TTimer* timer) const;
    std::vector<TTimer*> timers_;
};
} // namespace platform

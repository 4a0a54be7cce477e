// TTimer and the message loop's list of timers. Deadlines are absolute monotonic times, so
// lateness never piles up, and short intervals snap to the platform's 64 Hz timer grid.
#include "timer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "application.h"
#include "form_reader.h"
#include "rtl.h"

class TimerQueue {
public:
    static std::vector<TTimer*>& timers() {
        static std::vector<TTimer*> list;
        return list;
    }
    static bool alive(const TTimer* t) {
        const auto& list = timers();
        return std::find(list.begin(), list.end(), t) != list.end();
    }
    static bool running(const TTimer* t) { return t->enabled_ && t->interval_ > 0; }
    static void arm(TTimer& t, double fromMs) {
        const double due = fromMs + t.interval_;
        // Below the minimum period a timer waits for the next tick of the system timer.
        t.dueMs_ = t.interval_ >= platform::kMinTimerPeriodMs
                       ? due
                       : std::ceil(due / platform::kMinTimerPeriodMs) * platform::kMinTimerPeriodMs;
    }
};

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
    TimerQueue::timers().push_back(this);
    arm();
}

TTimer::~TTimer() {
    auto& list = TimerQueue::timers();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void TTimer::arm() {
    TimerQueue::arm(*this, rtl::clockSource().monotonicMs());
}

void TTimer::SetInterval(unsigned ms) {
    if (ms == interval_) return;
    interval_ = ms;
    if (enabled_) arm();
}

void TTimer::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    if (enabled_) arm();
}

namespace platform {

double nextTimerDueMs() {
    double next = -1.0;
    for (const TTimer* t : TimerQueue::timers())
        if (TimerQueue::running(t) && (next < 0 || t->dueMs() < next)) next = t->dueMs();
    return next;
}

void fireDueTimers() {
    const double now = rtl::clockSource().monotonicMs();
    std::vector<TTimer*> due;
    for (TTimer* t : TimerQueue::timers())
        if (TimerQueue::running(t) && t->dueMs() <= now) due.push_back(t);
    std::stable_sort(due.begin(), due.end(),
                     [](const TTimer* a, const TTimer* b) { return a->dueMs() < b->dueMs(); });
    for (TTimer* t : due) {
        // An earlier handler may have freed, stopped or restarted this one.
        if (Application->Terminated() || !TimerQueue::alive(t) || !TimerQueue::running(t) || t->dueMs() > now)
            continue;
        if (t->OnTimer) Application->runHandler([t] { t->OnTimer(t); });
        // A timer its handler left alone runs on periodically from the firing time.
        if (TimerQueue::alive(t) && TimerQueue::running(t) && t->dueMs() <= now) TimerQueue::arm(*t, now);
    }
}

} // namespace platform

bool TTimer::readProperty(const PropertyDef& p, PropertyReader& r) {
    if (p.name == "Interval")
        SetInterval(unsigned(std::max(r.toInt(p), 0)));
    else if (p.name == "Enabled")
        SetEnabled(r.toBool(p));
    else if (p.name == "OnTimer")
        OnTimer = r.handler(p);
    else if (p.name == "Left" || p.name == "Top")
        r.toInt(p);
    else
        return false;
    return true;
}

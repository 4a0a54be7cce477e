// TTimer and the message loop's list of timers. Deadlines are absolute monotonic times, so
// lateness never piles up, and short intervals snap to the platform's 64 Hz timer grid.
#include "timer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "application.h"
#include "form_reader.h"
#include "rtl.h"

namespace {

bool running(const TTimer* t) {
    return t->Enabled() && t->Interval() > 0;
}

// The due time of a timer started at `fromMs`. Below the minimum period a timer waits for the
// next tick of the system timer.
double dueFrom(const TTimer& t, double fromMs) {
    const double due = fromMs + t.Interval();
    return t.Interval() >= platform::kMinTimerPeriodMs
               ? due
               : std::ceil(due / platform::kMinTimerPeriodMs) * platform::kMinTimerPeriodMs;
}

} // namespace

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
    Application->Timers().add(this);
    arm();
}

TTimer::~TTimer() {
    Application->Timers().remove(this);
}

void TTimer::arm() {
    dueMs_ = dueFrom(*this, rtl::clockSource().monotonicMs());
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

void TimerList::remove(const TTimer* timer) {
    timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end());
}

bool TimerList::alive(const TTimer* timer) const {
    return std::find(timers_.begin(), timers_.end(), timer) != timers_.end();
}

double TimerList::nextDueMs() const {
    double next = -1.0;
    for (const TTimer* t : timers_)
        if (running(t) && (next < 0 || t->dueMs() < next)) next = t->dueMs();
    return next;
}

void TimerList::fireDue() {
    const double now = rtl::clockSource().monotonicMs();
    std::vector<TTimer*> due;
    for (TTimer* t : timers_)
        if (running(t) && t->dueMs() <= now) due.push_back(t);
    std::stable_sort(due.begin(), due.end(),
                     [](const TTimer* a, const TTimer* b) { return a->dueMs() < b->dueMs(); });
    for (TTimer* t : due) {
        // An earlier handler may have freed, stopped or restarted this one.
        if (Application->Terminated() || !alive(t) || !running(t) || t->dueMs() > now) continue;
        if (t->OnTimer) Application->runHandler([t] { t->OnTimer(t); });
        // A timer its handler left alone runs on periodically from the firing time.
        if (alive(t) && running(t) && t->dueMs() <= now) t->dueMs_ = dueFrom(*t, now);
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

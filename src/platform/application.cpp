// TApplication: the message loop (timers, repaints, one event at a time), the main form and
// the error dialog. The loop sleeps in the backend until the next timer is due or an event
// comes, so an idle program uses no processor time.
#include "application.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "rtl.h"
#include "timer.h"

namespace {
TApplication theApplication;
} // namespace

TApplication* Application = &theApplication;

TApplication::TApplication() : TComponent(nullptr) {
    // The timer list is made now, before the application is complete, so that it outlives
    // the application and the timers of the forms freed at the end can still leave it.
    (void)platform::nextTimerDueMs();
}

TApplication::~TApplication() {
    // The backend may already be gone at the program's end: forms do not close their windows.
    destroying_ = true;
    freeAll();
}

void TApplication::Initialize() {
    if (!platform::hasBackend()) platform::setBackend(platform::makeDefaultBackend());
}

void TApplication::adoptForm(std::unique_ptr<TCustomForm> form) {
    unowned_.push_back(std::move(form));
}

void TApplication::freeAll() {
    destroyComponents();
    while (!unowned_.empty()) {
        std::unique_ptr<TCustomForm> last = std::move(unowned_.back());
        unowned_.pop_back();
        last.reset();
    }
}

void TApplication::resetForTests() {
    freeAll();
    mainForm_ = nullptr;
    terminated_ = false;
    exitCode_ = 0;
    modal_.clear();
    reported_.clear();
}

void TApplication::Run() {
    if (terminated_) return; // ended before the loop began, e.g. from the error dialog during start-up
    if (mainForm_ && !mainForm_->showing()) mainForm_->Show();
    runUntil([] { return false; });
}

void TApplication::HandleException(const std::exception& error) {
    const std::string what = error.what();
    // The player has already chosen to go on past this very error (a comic tick, say, fails
    // the same way eleven times): say it once more on standard error, ask no more.
    if (!reported_.insert(what).second) {
        std::cerr << Title << ": " << what << '\n';
        return;
    }
    const std::string message =
        what + "\n\n" + "Choose \"Go on\" to carry on, or \"End\" to end the program.";
    bool goOn = false;
    if (platform::hasBackend())
        goOn = platform::backend().showError(Title, message);
    else
        std::cerr << Title << ": " << message << '\n';
    if (!goOn) {
        exitCode_ = 1;
        Terminate();
    }
}

void TApplication::processOne(int maxWaitMs) {
    platform::fireDueTimers();
    if (terminated_) return;
    for (TCustomForm* form : forms_)
        form->repaintIfNeeded();
    int wait = -1;
    const double next = platform::nextTimerDueMs();
    if (next >= 0) wait = int(std::max(0.0, std::ceil(next - rtl::clockSource().monotonicMs())));
    if (maxWaitMs >= 0 && (wait < 0 || wait > maxWaitMs)) wait = maxWaitMs;
    platform::Event event;
    if (!platform::backend().waitEvent(event, wait)) return;
    runHandler([&] { dispatch(event); });
}

void TApplication::dispatch(const platform::Event& event) {
    if (event.kind == platform::EventKind::Quit) {
        Terminate();
        return;
    }
    const auto it = std::find_if(forms_.begin(), forms_.end(), [&](const TCustomForm* f) {
        return f->window() != 0 && f->window() == event.window;
    });
    if (it == forms_.end()) return;
    TCustomForm* target = *it;
    // While a form runs modally the other windows take no input.
    const bool input =
        event.kind == platform::EventKind::KeyDown || event.kind == platform::EventKind::MouseDown ||
        event.kind == platform::EventKind::MouseUp || event.kind == platform::EventKind::CloseRequested;
    if (input && !modal_.empty() && modal_.back() != target) return;
    target->handleEvent(event);
}

// TApplication: the message loop (timers, repaints, one event at a time), the main form and
// the error dialog. The loop sleeps in the backend until the next timer is due or an event
// comes, so an idle program uses no processor time.
#include "application.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <iostream>

#include "rtl.h"
#include "timer.h"

namespace {
TApplication theApplication;
} // namespace

TApplication* Application = &theApplication;

TApplication::TApplication() : TComponent(nullptr) {}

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
    endSignal_ = 0;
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
    // On standard error whatever follows: a dialog may never be seen, and a log keeps this.
    std::cerr << said(what) << std::endl;
    // The program is ending already, or the player has chosen to go on past this very error
    // (a comic tick, say, fails the same way eleven times): ask no more.
    if (terminated_ || !reported_.insert(what).second) return;
    askAbout(what);
}

std::string TApplication::said(const std::string& line) const {
    return Title.empty() ? line : Title + ": " + line;
}

void TApplication::askAbout(const std::string& error) {
    platform::ErrorAnswer answer;
    if (platform::hasBackend()) {
        answer = platform::backend().dialogs().showError(Title, error);
    } else {
        answer.kind = platform::ErrorAnswer::NotShown;
        answer.whyNotShown = "there is no window system";
    }
    switch (answer.kind) {
    case platform::ErrorAnswer::GoOn:
        return;
    case platform::ErrorAnswer::Interrupted:
        TerminateBySignal(answer.signal);
        return;
    case platform::ErrorAnswer::NotShown:
        // Said instead of a choice that never came.
        std::cerr << said("the error dialog cannot be shown (" + answer.whyNotShown + "); the game ends.")
                  << std::endl;
        break;
    case platform::ErrorAnswer::End:
        break;
    }
    exitCode_ = 1;
    Terminate();
}

void TApplication::TerminateBySignal(int signal) {
    if (endSignal_ == 0) { // a second signal does not change why the program ends
        endSignal_ = signal;
        exitCode_ = 128 + signal;
    }
    Terminate();
}

int TApplication::Finish() {
    // The windows close while their backend is still there, then the backend ends.
    freeAll();
    mainForm_ = nullptr;
    platform::setBackend(nullptr);
#ifndef _WIN32
    if (endSignal_ != 0) {
        std::cout.flush();
        std::fflush(nullptr);
        std::signal(endSignal_, SIG_DFL);
        std::raise(endSignal_);
    }
#endif
    return exitCode_;
}

void TApplication::processOne(int maxWaitMs) {
    timers_.fireDue();
    if (terminated_) return;
    for (TCustomForm* form : forms_)
        form->repaintIfNeeded();
    int wait = -1;
    const double next = timers_.nextDueMs();
    if (next >= 0) wait = int(std::max(0.0, std::ceil(next - rtl::clockSource().monotonicMs())));
    if (maxWaitMs >= 0 && (wait < 0 || wait > maxWaitMs)) wait = maxWaitMs;
    platform::Event event;
    if (!platform::backend().windowSystem().waitEvent(event, wait)) return;
    runHandler([&] { dispatch(event); });
}

void TApplication::dispatch(const platform::Event& event) {
    if (event.kind == platform::EventKind::Quit) {
        if (event.signal != 0)
            TerminateBySignal(event.signal);
        else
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

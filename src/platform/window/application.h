// TApplication: the program's message loop, its main form and its error handling.
#pragma once

#include <exception>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "form.h"
#include "timer.h"

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Readies the window system (installs the SDL backend unless one is installed already).
    void Initialize();
    // Makes a form of class F owned by the application, setting `ref` before its creation
    // begins; the first form made this way becomes the main form once it has been created.
    template <class F> void CreateForm(F*& ref) {
        F* made = TCustomForm::Create<F>(this, &ref);
        if (!mainForm_) mainForm_ = made;
    }
    // Runs the message loop until the application is ended (the main form closed).
    void Run();
    // Reports an error: always on standard error, and in a dialog that asks whether to go on
    // or end. Ending, or no dialog to ask in, terminates with exit status 1; a signal that
    // takes the dialog down ends the program as that signal does (see Finish).
    void HandleException(const std::exception& error);
    // Runs an event handler as the message loop runs every one: an error it raises goes to
    // HandleException instead of ending the loop.
    template <class Handler> void runHandler(Handler&& handler) {
        try {
            handler();
        } catch (const std::exception& error) {
            HandleException(error);
        }
    }
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }
    // Ends the application because the signal `signal` (SIGINT, SIGTERM) asked for it.
    void TerminateBySignal(int signal);
    TCustomForm* MainForm() const { return mainForm_; }
    // The exit status so far: after a signal, 128 + its number, as a shell reports it.
    int ExitCode() const { return exitCode_; }
    // The signal that ended the application, 0 if none.
    int EndSignal() const { return endSignal_; }
    // The program's last step, after Run: frees every form (their windows close) and the
    // backend, then gives the exit status. Ended by a signal, the program then dies of that
    // signal, as it would have without handling it, so that its parent sees why it ended.
    int Finish();
    // The program's name, set at its start-up: errors on standard error begin with it, and the
    // error dialog bears it.
    std::string Title;

    // One pass of the message loop: fires due timers, repaints changed forms, then waits for
    // one event (at most until the next timer is due, or `maxWaitMs` when >= 0) and
    // dispatches it. Used by Run, ShowModal and the tests.
    void processOne(int maxWaitMs = -1);
    // Runs processOne until `done` says so or the application is terminated.
    template <class Pred> void runUntil(Pred done) {
        while (!terminated_ && !done())
            processOne();
    }

    // Every timer in existence: the message loop fires them.
    platform::TimerList& Timers() { return timers_; }

    // Forms made with no owner: the application keeps them and frees them at the end.
    void adoptForm(std::unique_ptr<TCustomForm> form);
    // Frees every form and component the application holds and starts afresh (no main form,
    // not terminated, exit code 0, no signal), so that each test begins with an empty application.
    void resetForTests();

private:
    void dispatch(const platform::Event& event);
    void askAbout(const std::string& error);
    // A line for standard error, after the title where the program has one.
    std::string said(const std::string& line) const;
    void freeAll();
    TCustomForm* mainForm_ = nullptr;
    bool terminated_ = false;
    int exitCode_ = 0;
    int endSignal_ = 0;
    bool destroying_ = false;
    // Before the forms it holds, so that it outlives them: their timers leave it as they go.
    platform::TimerList timers_;
    std::vector<TCustomForm*> forms_;                   // every form in existence
    std::vector<TCustomForm*> modal_;                   // modal loops running, innermost last
    std::vector<std::unique_ptr<TCustomForm>> unowned_; // forms made with no owner
    std::set<std::string> reported_;                    // errors the player chose to go on past
    friend class TCustomForm;
};

// The program's one application object, made before the main block runs.
extern TApplication* Application;

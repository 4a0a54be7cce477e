// SIGINT and SIGTERM under the SDL backend: each becomes a Quit event that names the signal,
// and takes down an error dialog that is up, together with the process SDL shows it from.
#pragma once

#include <thread>

namespace platform {

class SignalWatch {
public:
    // Takes SIGINT and SIGTERM over from SDL, where they are not ignored: a program started
    // with one ignored (by nohup, or as a script's background job) leaves it ignored, as
    // programs do. One watch at a time, made after SDL_Init with SDL's own handlers off.
    SignalWatch();
    // Gives the signals back as they were before.
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    // The first signal that came, 0 while none has.
    int received() const;

    // While one lives, a process forked to show a dialog (SDL's X11 message box runs in one)
    // is ended when a signal comes, is not started when one came already, and dies with the
    // game however the game ends.
    class Dialog {
    public:
        Dialog();
        ~Dialog();
        Dialog(const Dialog&) = delete;
        Dialog& operator=(const Dialog&) = delete;
    };

private:
    void watch();
    std::thread watcher_; // turns each signal into a Quit event, outside the signal's context
};

} // namespace platform

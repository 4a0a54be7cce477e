// The signal watch: a handler that only notes the signal, ends a dialog's helper process and
// wakes a thread through a pipe; the thread queues the Quit event, which a handler may not.
#include "sdl_signals.h"

#include <SDL.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <new>

namespace platform {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM};

// What the handler, the game and a dialog's helper process share: one page mapped shared, so
// that the helper, a forked copy of the game, can name itself to the game.
struct Shared {
    std::atomic<int> signal{0};
    std::atomic<pid_t> helper{0}; // the dialog's helper process, 0 while there is none
    std::atomic<bool> dialogOpen{false};
    pid_t game = 0;
    bool taken[2] = {false, false}; // which of kSignals the watch handles
};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<pid_t>::is_always_lock_free &&
              std::atomic<bool>::is_always_lock_free);

// Made once and kept for the life of the process: a handler may still be running on another
// thread while a watch ends, and the fork hook cannot be taken back.
Shared* shared = nullptr;
int wakeRead = -1, wakeWrite = -1;
struct sigaction before[2]; // the signals' handling before the watch

// In the signal's context: only calls that are safe there.
void onSignal(int sig) {
    const int savedErrno = errno;
    int none = 0;
    if (!shared->signal.compare_exchange_strong(none, sig)) {
        // Asked again while the game is ending: end now, as the signal does unhandled.
        std::signal(sig, SIG_DFL);
        std::raise(sig);
    }
    if (const pid_t helper = shared->helper.load()) kill(helper, SIGKILL);
    const char byte = char(sig);
    const ssize_t written = write(wakeWrite, &byte, 1);
    (void)written;
    errno = savedErrno;
}

// Runs in every child forked while a dialog is open, that is in the dialog's helper: it names
// itself, dies with the game, takes the signals as a plain process does, and shows nothing
// when a signal has come already.
void inForkedChild() {
    if (!shared || !shared->dialogOpen.load()) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != shared->game) _exit(1); // the game is gone already
    for (int i = 0; i < 2; ++i)
        if (shared->taken[i]) std::signal(kSignals[i], SIG_DFL);
    shared->helper.store(getpid());
    if (shared->signal.load() != 0) _exit(1);
}

void makeSharedState() {
    if (shared) return;
    void* page = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    int fds[2];
    // Without either the signals keep their default action: they end the game at once.
    if (page == MAP_FAILED || pipe2(fds, O_CLOEXEC) != 0) return;
    fcntl(fds[1], F_SETFL, O_NONBLOCK); // a handler never waits
    wakeRead = fds[0];
    wakeWrite = fds[1];
    shared = new (page) Shared;
    pthread_atfork(nullptr, nullptr, inForkedChild);
}

} // namespace

SignalWatch::SignalWatch() {
    makeSharedState();
    if (!shared) return;
    shared->signal.store(0);
    shared->helper.store(0);
    shared->dialogOpen.store(false);
    shared->game = getpid();
    watcher_ = std::thread([this] { watch(); });
    for (int i = 0; i < 2; ++i) {
        shared->taken[i] = false;
        struct sigaction now {};
        if (sigaction(kSignals[i], nullptr, &before[i]) != 0 || before[i].sa_handler == SIG_IGN) continue;
        now.sa_handler = onSignal;
        sigemptyset(&now.sa_mask);
        now.sa_flags = SA_RESTART;
        shared->taken[i] = sigaction(kSignals[i], &now, nullptr) == 0;
    }
}

SignalWatch::~SignalWatch() {
    if (!watcher_.joinable()) return;
    for (int i = 0; i < 2; ++i)
        if (shared->taken[i]) sigaction(kSignals[i], &before[i], nullptr);
    const char stop = 0;
    while (write(wakeWrite, &stop, 1) < 0 && errno == EINTR) {
    }
    watcher_.join();
}

void SignalWatch::watch() {
    for (;;) {
        char byte = 0;
        const ssize_t got = read(wakeRead, &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || byte == 0) return;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

int SignalWatch::received() const {
    return shared ? shared->signal.load() : 0;
}

SignalWatch::Dialog::Dialog() {
    if (!shared) return;
    shared->helper.store(0);
    shared->dialogOpen.store(true);
}

SignalWatch::Dialog::~Dialog() {
    if (!shared) return;
    shared->dialogOpen.store(false);
    shared->helper.store(0);
}

} // namespace platform

// The SDL2 backend on the dummy video and audio drivers: what the game's loop and forms rely
// on from it, with no display and no sound card, and how it takes SIGINT and SIGTERM.
#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform_error.h"
#include "present_whole.h"
#include "sdl_backend.h"
#include "sdl_keys.h"
#include "sdl_signals.h"
#include "sdl_text.h"
#include "virtual_keys.h"

using platform::alphaOf;

namespace platform {
// Sits in namespace platform with PrintTo because Google Test's templates find both by
// argument-dependent lookup; from the unnamed namespace below, EXPECT_EQ on two Bounds would not
// see them.
bool operator==(const Bounds& a, const Bounds& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}
// Gives failure messages readable bounds: {238, 3, 1024, 668} prints as "238,3 1024x668".
void PrintTo(const Bounds& b, std::ostream* out) {
    *out << b.left << "," << b.top << " " << b.width << "x" << b.height;
}
} // namespace platform

namespace {

using platform::Bounds;
using platform::ErrorAnswer;
using platform::Event;
using platform::EventKind;
using platform::FontSpec;
using platform::SdlBackend;

// The mapping is called directly, with no backend. Left and right modifiers share a code, the main
// and keypad Enter are both 13, and 0 is the answer for a key with no code.
TEST(SdlKeys, MapsToVirtualKeyCodes) {
    struct Case {
        SDL_Keycode key;
        SDL_Scancode scancode;
        int vk;
    };
    const Case cases[] = {
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
        {SDLK_UP, SDL_SCANCODE_UP, 38},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
        {SDLK_TAB, SDL_SCANCODE_TAB, 9},
        {SDLK_a, SDL_SCANCODE_A, 65},
        {SDLK_z, SDL_SCANCODE_Z, 90},
        {SDLK_0, SDL_SCANCODE_0, 48},
        {SDLK_9, SDL_SCANCODE_9, 57},
        {SDLK_F1, SDL_SCANCODE_F1, 112},
        {SDLK_F12, SDL_SCANCODE_F12, 123},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 17},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17},
        {SDLK_LALT, SDL_SCANCODE_LALT, 18},
        {SDLK_RALT, SDL_SCANCODE_RALT, 18},
        // A letter under a Cyrillic layout, a digit under a French one: the key's place counts.
        {SDL_Keycode(0x0444), SDL_SCANCODE_A, 65},
        {SDLK_AMPERSAND, SDL_SCANCODE_1, 49},
        // Keys the game does not know.
        {SDLK_F13, SDL_SCANCODE_F13, 0},
        {SDLK_KP_8, SDL_SCANCODE_KP_8, 0},
        {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 0},
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::virtualKeyFromSdl(c.key, c.scancode), c.vk) << SDL_GetKeyName(c.key);
}

// The weight that comes back may differ from the one asked. "Elephant" asked plain gives bold
// Liberation Serif, while an unknown family falls to Liberation Sans and keeps the asked weight.
TEST(SdlFonts, ChoosesTheFamilyOrItsSubstitute) {
    struct Case {
        const char* asked;
        bool bold;
        const char* family;
        bool chosenBold;
    };
    const Case cases[] = {
        {"Times New Roman", false, "Liberation Serif", false},
        {"Elephant", false, "Liberation Serif", true},
        {"Cooper Black", false, "Liberation Serif", true},
        {"Arial", false, "Liberation Sans", false},
        {"default", false, "Liberation Sans", false},
        {"No Such Family At All", true, "Liberation Sans", true},
        // An installed family is taken as it is, in any case of letters.
        {"Liberation Mono", false, "Liberation Mono", false},
        {"liberation mono", true, "Liberation Mono", true},
    };
    for (const Case& c : cases) {
        const platform::FontFace face = platform::findFontFace(c.asked, c.bold);
        EXPECT_EQ(face.family, c.family) << c.asked;
        EXPECT_EQ(face.bold, c.chosenBold) << c.asked;
        // The path must exist on the machine running the test, so the Liberation fonts have to be
        // installed there.
        EXPECT_TRUE(std::filesystem::exists(face.file)) << c.asked << ": " << face.file;
    }
}

TEST(SdlStart, WithoutADisplayRaisesAClearError) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    // A copy, because the pointer from getenv may no longer hold the old value after setenv.
    const std::string saved = before ? before : "";
    setenv("SDL_VIDEODRIVER", "no_such_video_driver", 1);
    try {
        SdlBackend backend;
        ADD_FAILURE() << "the backend started without a video driver";
    } catch (const EPlatformError& error) {
        // rfind with position 0 can match only at the very start, so this checks the prefix and
        // leaves the SDL text after it free.
        EXPECT_EQ(std::string(error.what()).rfind("cannot open a window: no display (SDL: ", 0), 0u)
            << error.what();
    }
    // An unset variable is restored as unset, not as empty. The bad name must not stay behind:
    // SetUpTestSuite below does not overwrite an existing value, so later backends would fail to
    // start.
    if (before)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

// Gives each test a fresh backend and an event queue emptied of what start-up put there, so that
// the events a test reads are its own. Tests that need another start reset the pointer themselves.
class SdlBackendTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Run by hand, the suite stays off the screen and the speakers too.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        // The last argument 0 keeps a driver already chosen in the environment; "dummy" is just
        // the fallback.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    void SetUp() override {
        backend = std::make_unique<SdlBackend>();
        // Pumping first moves pending system events into SDL's queue; a flush alone would miss
        // those not yet gathered.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    std::unique_ptr<SdlBackend> backend;
};

TEST_F(SdlBackendTest, TextGrowsWithLengthAndFollowsThePixelHeight) {
    const FontSpec small{"Times New Roman", 32, false};
    const FontSpec large{"Times New Roman", 64, false};
    const auto one = backend->text().measureText("W", small);
    const auto four = backend->text().measureText("WWWW", small);
    const auto big = backend->text().measureText("W", large);
    EXPECT_GT(one.width, 0);
    // A loose bound: four letters need not be exactly four times as wide as one, but must exceed
    // three.
    EXPECT_GT(four.width, 3 * one.width);
    // The em is the pixel height; the line adds the ascent and descent beyond it.
    EXPECT_GE(one.height, 32);
    EXPECT_LE(one.height, 48);
    // The slack of 2 allows for heights rounded to whole pixels: if the small line is 37 high, the
    // large one must be at least 72.
    EXPECT_GE(big.height, 2 * one.height - 2);

    // Empty text has no width but keeps the height of a line, so a blank label takes the same
    // vertical room as a filled one.
    const auto empty = backend->text().measureText("", small);
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.height, one.height);
    const TBitmap none = backend->text().renderText("", small, 0);
    EXPECT_EQ(none.Width(), 0);
}

TEST_F(SdlBackendTest, RenderedTextIsInTheAskedColour) {
    const FontSpec banner{"Cooper Black", 40, false};
    // 213 is 0x0000D5, with red in the lowest byte. A Pixel holds red in the third byte, so the
    // same colour is expected below as 0xD50000.
    const TColor red = 213; // 0x00BBGGRR
    const TBitmap text = backend->text().renderText("Loser", banner, red);
    const auto size = backend->text().measureText("Loser", banner);
    EXPECT_EQ(text.Width(), size.width);
    EXPECT_EQ(text.Height(), size.height);
    int inked = 0;
    for (int y = 0; y < text.Height(); ++y)
        for (int x = 0; x < text.Width(); ++x) {
            const Pixel p = text.pixel(x, y);
            // A fully transparent pixel shows nothing, so its colour is not checked.
            if (alphaOf(p) == 0) continue;
            ++inked;
            // Soft edges must carry the full colour and vary in alpha alone. Were the colour
            // scaled by alpha, a half-covered edge would read about 0x6A0000 and fail here.
            ASSERT_EQ(p & 0xFFFFFFu, 0xD50000u) << x << "," << y;
        }
    // Without this, a wholly transparent bitmap would pass, as the loop would have compared
    // nothing.
    EXPECT_GT(inked, 0);
}

TEST_F(SdlBackendTest, WindowIsCreatedShownPresentedAndDestroyed) {
    const Bounds design{238, 3, 1024, 668};
    const platform::WindowId id = backend->createWindow("Form1", design, true);
    EXPECT_GT(id, 0);
    EXPECT_EQ(backend->windowBounds(id), design);
    backend->showWindow(id, false);
    EXPECT_EQ(backend->windowBounds(id), design);
    presentWhole(*backend, id, TBitmap(1024, 668, 0xFF336699u));
    // A new size makes a new texture; an empty frame and an unknown window are let be.
    backend->setWindowBounds(id, {10, 20, 300, 200});
    EXPECT_EQ(backend->windowBounds(id), (Bounds{10, 20, 300, 200}));
    presentWhole(*backend, id, TBitmap(300, 200, 0xFF000000u));
    presentWhole(*backend, id, TBitmap());
    // No window was created under id + 100, so this frame has nowhere to go and must be dropped
    // without an error.
    presentWhole(*backend, id + 100, TBitmap(4, 4));
    backend->hideWindow(id);
    backend->destroyWindow(id);
    // Asking about a destroyed window yields default bounds rather than an error.
    EXPECT_EQ(backend->windowBounds(id), Bounds{});
}

TEST_F(SdlBackendTest, MaximisedWindowGetsTheUsableScreen) {
    const Bounds usable = backend->usableScreenBounds();
    // Guards the comparison at the end: two empty rectangles would be equal and prove nothing.
    ASSERT_GT(usable.width, 0);
    ASSERT_GT(usable.height, 0);
    const platform::WindowId id = backend->createWindow("Form2", {924, 175, 369, 277}, true);
    // The second argument asks for a maximised window, so the 369x277 given at creation must give
    // way to the usable area.
    backend->showWindow(id, true);
    EXPECT_EQ(backend->windowBounds(id), usable);
}

TEST_F(SdlBackendTest, WaitingWithNothingToComeTimesOut) {
    Event event;
    // A timeout of 0 polls once and returns; the next call waits a few milliseconds. Both rely on
    // SetUp having emptied the queue.
    EXPECT_FALSE(backend->waitEvent(event, 0));
    EXPECT_FALSE(backend->waitEvent(event, 5));
}

SDL_Event keyDown(SDL_Keycode key, SDL_Scancode scancode, bool repeat) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    // No window with id 3 is created by the translation test; the number is there to be found
    // again in the translated event.
    e.key.windowID = 3;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = scancode;
    return e;
}

SDL_Event mouse(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = 3;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The meaning of data1 and data2 depends on the event: a position for MOVED, a width and height
// for SIZE_CHANGED.
SDL_Event windowEvent(SDL_WindowEventID what, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = 3;
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

TEST_F(SdlBackendTest, EventsAreTranslatedAndOthersSkipped) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // Each event the platform takes comes after one it does not, which is passed over.
    const SDL_Event sent[] = {
        keyDown(SDLK_F13, SDL_SCANCODE_F13, false),
        keyDown(SDLK_UP, SDL_SCANCODE_UP, true),
        mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 1),
        mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 40, 50),
        motion,
        mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 41, 51),
        windowEvent(SDL_WINDOWEVENT_MOVED, 5, 5),
        windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1920, 1080),
        windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
        windowEvent(SDL_WINDOWEVENT_EXPOSED),
        windowEvent(SDL_WINDOWEVENT_ENTER),
        windowEvent(SDL_WINDOWEVENT_CLOSE),
        motion,
        quit,
    };
    // Copied by value because SDL_PushEvent takes a pointer to a non-const event. It returns 1
    // when queued, 0 when filtered out and a negative number on failure.
    for (SDL_Event e : sent)
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();

    struct Expected {
        EventKind kind;
        int key;
        bool repeat;
        int x, y, button, width, height;
    };
    // Fields that do not belong to an event must stay zero. The resize keeps the 1920x1080 from
    // the event itself, as there is no window 3 whose size could be asked.
    const Expected expected[] = {
        {EventKind::KeyDown, VK_UP, true, 0, 0, 0, 0, 0},
        {EventKind::MouseDown, 0, false, 40, 50, 1, 0, 0},
        {EventKind::MouseUp, 0, false, 41, 51, 3, 0, 0},
        {EventKind::Resized, 0, false, 0, 0, 0, 1920, 1080},
        {EventKind::Exposed, 0, false, 0, 0, 0, 0, 0},
        {EventKind::CloseRequested, 0, false, 0, 0, 0, 0, 0},
        {EventKind::Quit, 0, false, 0, 0, 0, 0, 0},
    };
    for (const Expected& want : expected) {
        Event got;
        // With a timeout of 0 the backend must step over the unwanted event and return the next
        // one within the same call; returning false at the skipped one would fail here.
        ASSERT_TRUE(backend->waitEvent(got, 0)) << int(want.kind);
        EXPECT_EQ(got.kind, want.kind);
        // Quit concerns the whole program, so it carries window 0.
        EXPECT_EQ(got.window, want.kind == EventKind::Quit ? 0 : 3);
        EXPECT_EQ(got.key, want.key);
        EXPECT_EQ(got.repeat, want.repeat);
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.y, want.y);
        EXPECT_EQ(got.button, want.button);
        EXPECT_EQ(got.width, want.width);
        EXPECT_EQ(got.height, want.height);
    }
    Event none;
    // The trailing check shows that no skipped event was left queued or reported late.
    EXPECT_FALSE(backend->waitEvent(none, 0));
}

TEST_F(SdlBackendTest, ResizeGivesTheSizeTheWindowHasNow) {
    const platform::WindowId id = backend->createWindow("Form2", {0, 0, 300, 200}, true);
    // Creating the window may queue events of its own; they are dropped so that the one pushed
    // below is read first.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event stale = windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 369, 277);
    // The event must name the real window. It claims 369x277 while the window is 300x200, and the
    // answer has to be the latter.
    stale.window.windowID = Uint32(id);
    ASSERT_EQ(SDL_PushEvent(&stale), 1);
    Event got;
    ASSERT_TRUE(backend->waitEvent(got, 0));
    EXPECT_EQ(got.kind, EventKind::Resized);
    EXPECT_EQ(got.width, 300);
    EXPECT_EQ(got.height, 200);
}

// The application prints the error and what follows; the backend only says why no dialog came.
TEST_F(SdlBackendTest, WithNoOneToAskTheErrorIsNotShownAndTheReasonGiven) {
    testing::internal::CaptureStderr();
    const ErrorAnswer answer = backend->showError("Pellorin", "cannot read \"carpet1.png\"");
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer.kind, ErrorAnswer::NotShown);
    EXPECT_EQ(answer.whyNotShown, "there is no display to show it on");
    EXPECT_EQ(printed, "");
}

// How a child process has ended by `deadlineMs`: its wait status, or -1 while it still runs
// (then it is killed, so that no test leaves one behind).
int endOf(pid_t child, int deadlineMs) {
    // Time is counted in sleeps of 5 ms, not by a clock, so a deadline of 1000 means at least a
    // second. The first look comes before any sleep.
    for (int waited = 0; waited <= deadlineMs; waited += 5) {
        int status = 0;
        // With WNOHANG, waitpid returns 0 while the child runs. The raw status may itself be 0 for
        // a clean exit, which is why -1 stands for "still running".
        if (waitpid(child, &status, WNOHANG) == child) return status;
        usleep(5000);
    }
    kill(child, SIGKILL);
    // Collects the killed child, which would otherwise stay as a zombie.
    waitpid(child, nullptr, 0);
    return -1;
}

// Whether the process is gone by `deadlineMs`; one not ours has ended once it is a zombie.
bool goneBy(pid_t process, int deadlineMs) {
    for (int waited = 0; waited <= deadlineMs; waited += 5) {
        // waitpid works just for our own children, so a grandchild is looked up in /proc. Once it
        // is gone the file cannot be opened and the reads fail.
        std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
        std::string pid, name, state;
        if (!(stat >> pid >> name >> state) || state == "Z") return true;
        usleep(5000);
    }
    kill(process, SIGKILL);
    return false;
}

TEST_F(SdlBackendTest, EachSignalBecomesAQuitThatNamesItAndIsGivenBackAtTheEnd) {
    for (const int signal : {SIGINT, SIGTERM}) {
        // The old backend has to go first: make_unique alone would build the new one before the
        // assignment released the old.
        backend.reset(); // one backend at a time
        backend = std::make_unique<SdlBackend>();
        // The backend must already have its handler in place, or the default action would end the
        // test program here.
        std::raise(signal);
        Event got;
        ASSERT_TRUE(backend->waitEvent(got, 2000)) << "no event after signal " << signal;
        EXPECT_EQ(got.kind, EventKind::Quit);
        EXPECT_EQ(got.signal, signal);
        backend.reset();
        // A null new action makes sigaction a pure query, so the disposition left by the backend
        // is read without changing it.
        struct sigaction now {};
        sigaction(signal, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << signal;
    }
}

TEST_F(SdlBackendTest, AnIgnoredSignalStaysIgnored) {
    // Takes the fixture's backend out of the way, so that `before` holds the original disposition
    // and the next backend starts with SIGINT ignored.
    backend.reset();
    struct sigaction ignore {
    }, before{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &before);
    backend = std::make_unique<SdlBackend>();
    std::raise(SIGINT);
    Event got;
    EXPECT_FALSE(backend->waitEvent(got, 100));
    backend.reset();
    struct sigaction now {};
    // One call does two jobs: it puts back the original disposition and hands over in `now` what
    // the backend left.
    sigaction(SIGINT, &before, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
}

// The dialog's helper, stood in for by a forked child that waits: a signal ends it, one that
// came before it started keeps it from showing anything, and it dies with the game.
TEST_F(SdlBackendTest, ADialogsHelperEndsWithTheSignalOrWithTheGame) {
    {
        // The Dialog must be alive when fork is called. Nothing here passes it the child's pid;
        // the forking itself has to link the two.
        const platform::SignalWatch::Dialog open;
        const pid_t helper = fork();
        if (helper == 0) {
            pause();
            // _exit rather than exit, so the child does not run the test program's exit handlers
            // or flush its inherited buffers.
            _exit(0);
        }
        usleep(20000); // the helper names itself as it starts
        std::raise(SIGTERM);
        const int status = endOf(helper, 1000);
        // raise signals this process alone, so the helper's death must come from the watch, by
        // SIGKILL. The status is compared with -1 first, as the wait macros mean nothing on that
        // value.
        EXPECT_TRUE(status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    }
    {
        // The SIGTERM raised above has not been taken by waitEvent, so this dialog opens with a
        // signal already pending.
        const platform::SignalWatch::Dialog open;
        const pid_t late = fork();
        if (late == 0) _exit(0); // would have shown the dialog
        // An exit status of 1 shows that the child ended inside fork; had it come back, it would
        // have exited with 0.
        const int status = endOf(late, 1000);
        EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    }
    // The helper is a grandchild of the test, so its pid has to travel back through a pipe.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t game = fork();
    if (game == 0) { // a game of its own, which ends while its dialog is up
        const platform::SignalWatch watch;
        const platform::SignalWatch::Dialog open;
        const pid_t helper = fork();
        if (helper == 0) {
            pause();
            _exit(0);
        }
        const ssize_t written = write(pipeEnds[1], &helper, sizeof helper);
        _exit(written == sizeof helper ? 0 : 1);
    }
    // While this process held a write end, read could never see end of file and would hang if the
    // game died before writing.
    close(pipeEnds[1]);
    pid_t helper = 0;
    ASSERT_EQ(read(pipeEnds[0], &helper, sizeof helper), ssize_t(sizeof helper));
    close(pipeEnds[0]);
    // The game must have ended before its helper is looked at, as its end is what should bring the
    // helper down.
    ASSERT_NE(endOf(game, 1000), -1);
    EXPECT_TRUE(goneBy(helper, 1000)) << "the helper outlived its game";
}

// A 16-bit mono wave file; `claimedExtra` bytes more in the header than are written.
void writeWave(const std::filesystem::path& path, int samples, std::uint32_t claimedExtra = 0) {
    std::vector<std::int16_t> data(static_cast<std::size_t>(samples));
    // A square wave that flips every 25 samples, so a period is 50 samples, or 441 Hz at 22050
    // samples a second.
    for (int i = 0; i < samples; ++i)
        data[std::size_t(i)] = std::int16_t((i / 25) % 2 ? 3000 : -3000);
    // For "cut.wav", 1000 samples and 40000 extra make the header claim 42000 bytes where 2000
    // follow.
    const std::uint32_t dataBytes = std::uint32_t(samples) * 2 + claimedExtra;
    std::ofstream out(path, std::ios::binary);
    // Numbers go out in the machine's own byte order, which is that of a wave file on a
    // little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF length leaves out its own first 8 bytes, so a 44-byte header counts as 36. Two
    // seconds of sound are 88200 bytes of data, giving 88236.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1);
    u32(22050);
    u32(22050 * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size() * 2));
}

class SdlSoundTest : public SdlBackendTest {
protected:
    void SetUp() override {
        SdlBackendTest::SetUp();
        // The process id in the name keeps test programs running side by side out of each other's
        // files.
        dir = std::filesystem::temp_directory_path() / ("pellorin_sdl_sound_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        writeWave(dir / "long.wav", 22050 * 2); // two seconds: still playing when looked at
    }
    void TearDown() override {
        // The backend goes before the directory does, so no sound is in use when its file is
        // removed.
        backend.reset();
        std::filesystem::remove_all(dir);
    }
    std::string file(const char* name) const { return (dir / name).string(); }

    std::filesystem::path dir;
};

TEST_F(SdlSoundTest, WaveFilePlaysOnTheOneVoice) {
    backend->sound().playSound(file("long.wav"));
    EXPECT_TRUE(backend->sound().audioOpen());
    EXPECT_TRUE(backend->sound().playing());
    backend->sound().playSound(file("long.wav")); // starts it anew on the same voice
    EXPECT_TRUE(backend->sound().playing());
}

TEST_F(SdlSoundTest, FileThatCannotBePlayedIsSilentAndEndsTheSoundBefore) {
    writeWave(dir / "cut.wav", 1000, 40000);
    std::ofstream(dir / "text.wav") << "not a sound at all";
    for (const char* name : {"missing.wav", "cut.wav", "text.wav"}) {
        // Restarted on every round, so that the silence checked below is the bad file's doing and
        // not left from the round before.
        backend->sound().playSound(file("long.wav"));
        ASSERT_TRUE(backend->sound().playing());
        EXPECT_NO_THROW(backend->sound().playSound(file(name)));
        EXPECT_FALSE(backend->sound().playing()) << name;
        EXPECT_NO_THROW(backend->sound().playSound(file(name))) << "the second try of " << name;
    }
}

} // namespace

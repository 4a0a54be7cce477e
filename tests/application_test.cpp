// TApplication: how long the loop waits, what ends it (signals too), where errors go, the forms
// it keeps, and how the program ends.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "timer.h"
#include "virtual_keys.h"
#include "window_fixture.h"

using namespace window_test;

namespace {

// The test backend, noting how long each wait was allowed to be.
class WaitRecordingBackend : public platform::HeadlessBackend {
public:
    bool waitEvent(platform::Event& event, int timeoutMs) override {
        // The limit is noted before the wait is passed on, so it is on record whatever the wait
        // returns; -1 means no limit.
        waits.push_back(timeoutMs);
        return HeadlessBackend::waitEvent(event, timeoutMs);
    }
    std::vector<int> waits;
};

using ApplicationTest = WindowFixture<WaitRecordingBackend>;

// A form that notes when it is freed.
class TNotingForm : public TForm {
public:
    using TForm::TForm;
    ~TNotingForm() override { ++freed; }
    static inline int freed = 0;
};

TEST_F(ApplicationTest, TheLoopWaitsForTheNextTimerOrTheLimitAndWithoutEitherForAnEvent) {
    struct Case {
        int interval; // 0: no timer
        int maxWaitMs;
        int wait;
    };
    // With neither timer nor limit the wait is -1, and with both the shorter one counts, so {250,
    // 0} must not wait at all. An interval of 1 lies below the 15.625 ms minimum: from clock 0 it
    // is due at ceil(1 / 15.625) * 15.625 = 15.625, and the wait is rounded up to 16 so that the
    // loop does not wake before the tick.
    const Case cases[] = {
        {0, -1, -1}, {0, 500, 500}, {100, -1, 100}, {100, 30, 30}, {1, -1, 16}, {250, 0, 0},
    };
    for (const Case& c : cases) {
        // Each row starts from a fresh application, since a timer left by the row before could
        // shorten the wait. The clock goes back to 0 before the timer is armed, because due times
        // are absolute.
        Application->resetForTests();
        clock.monoMs = 0;
        if (c.interval > 0) makeOwned<TTimer>(Application)->SetInterval(unsigned(c.interval));
        backend->waits.clear();
        Application->processOne(c.maxWaitMs);
        EXPECT_EQ(backend->waits, (std::vector<int>{c.wait})) << c.interval << ", " << c.maxWaitMs;
    }
}

TEST_F(ApplicationTest, RunShowsTheMainFormAndAQuitEndsIt) {
    TPlainForm* main = nullptr;
    Application->CreateForm(main);
    EXPECT_FALSE(main->showing());
    // The quit is queued before Run, so the loop finds it and returns instead of waiting for an
    // event that nobody sends.
    backend->pushEvent({platform::EventKind::Quit});
    Application->Run();
    EXPECT_TRUE(main->showing());
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(Application->ExitCode(), 0);
}

TEST_F(ApplicationTest, AQuitFromASignalEndsTheLoopsAndSaysWhichSignal) {
    struct Case {
        int signal;
        bool modal; // the title screen runs modally
        int exitCode;
    };
    // Signal 0 is an ordinary quit with status 0. A real signal gives 128 plus its number, as
    // shells report it: SIGTERM, 15, gives 143 and SIGINT, 2, gives 130.
    const Case cases[] = {{0, false, 0}, {SIGTERM, false, 128 + SIGTERM}, {SIGINT, true, 128 + SIGINT}};
    for (const Case& c : cases) {
        Application->resetForTests();
        TPlainForm* main = nullptr;
        Application->CreateForm(main);
        platform::Event quit{platform::EventKind::Quit};
        quit.signal = c.signal;
        backend->pushEvent(quit);
        if (c.modal)
            makeForm(50, 50)->ShowModal();
        else
            Application->Run();
        EXPECT_TRUE(Application->Terminated()) << c.signal;
        EXPECT_EQ(Application->EndSignal(), c.signal);
        EXPECT_EQ(Application->ExitCode(), c.exitCode);
    }
}

// Whatever the dialog's answer, the error is on standard error first; where no dialog could be
// shown the line after says so and what follows.
TEST_F(ApplicationTest, TheErrorIsPrintedAndTheDialogsAnswerDecides) {
    using platform::ErrorAnswer;
    const std::string error = "cannot load picture \"x.png\" (in /nowhere): file not found";
    const std::string errorLine = "Pellorin: " + error + "\n";
    struct Case {
        ErrorAnswer answer;
        bool ends;
        int exitCode, endSignal;
        std::string printed;
    };
    // GoOn alone leaves the program running. End and NotShown both finish with status 1, but
    // NotShown adds a second line with the reason, and Interrupted takes its status from the
    // signal that broke off the dialog.
    const Case cases[] = {
        {{ErrorAnswer::GoOn, {}, 0}, false, 0, 0, errorLine},
        {{ErrorAnswer::End, {}, 0}, true, 1, 0, errorLine},
        {{ErrorAnswer::NotShown, "no fonts", 0},
         true,
         1,
         0,
         errorLine + "Pellorin: the error dialog cannot be shown (no fonts); the game ends.\n"},
        {{ErrorAnswer::Interrupted, {}, SIGTERM}, true, 128 + SIGTERM, SIGTERM, errorLine},
    };
    for (const Case& c : cases) {
        Application->resetForTests();
        backend->setErrorAnswer(c.answer);
        // Capturing starts after the reset, so the comparison covers just what HandleException
        // prints.
        testing::internal::CaptureStderr();
        Application->HandleException(std::runtime_error(error));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.printed) << c.answer.kind;
        EXPECT_EQ(Application->Terminated(), c.ends) << c.answer.kind;
        EXPECT_EQ(Application->ExitCode(), c.exitCode) << c.answer.kind;
        EXPECT_EQ(Application->EndSignal(), c.endSignal) << c.answer.kind;
        // The recorded pair holds the dialog's title first and its message second; the message
        // must come without the "Pellorin: " prefix that the printed line has.
        EXPECT_EQ(backend->errors().back().second, error) << "the dialog gets the error itself";
    }
}

TEST_F(ApplicationTest, AnErrorWhileTheProgramEndsIsPrintedButNotAsked) {
    // Terminating first is the point here: from then on an error goes to standard error, and the
    // backend must not be asked to show it.
    Application->Terminate();
    testing::internal::CaptureStderr();
    Application->HandleException(std::runtime_error("late trouble"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Pellorin: late trouble\n");
    EXPECT_TRUE(backend->errors().empty());
}

// The title is the program's setting: a program that sets none gets the bare lines.
TEST_F(ApplicationTest, WithoutATitleTheLinesAreTheErrorAlone) {
    Application->Title.clear();
    // The NotShown answer makes both kinds of line appear, so one call shows that neither keeps a
    // stray ": " when the title is empty.
    backend->setErrorAnswer({platform::ErrorAnswer::NotShown, "no fonts", 0});
    testing::internal::CaptureStderr();
    Application->HandleException(std::runtime_error("trouble"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "trouble\nthe error dialog cannot be shown (no fonts); the game ends.\n");
    EXPECT_EQ(backend->errors().back().first, "");
}

TEST_F(ApplicationTest, AnErrorInAHandlerIsShownAndTheUsersAnswerDecides) {
    struct Case {
        bool goOn;
        int ticks;
        int exitCode;
    };
    // When the user goes on, the handler runs until it terminates the program itself at tick 5,
    // with status 0. When the user ends it, the first error stops the loop after one tick with
    // status 1.
    const Case cases[] = {{true, 5, 0}, {false, 1, 1}};
    for (const Case& c : cases) {
        Application->resetForTests();
        backend->setErrorAnswer(c.goOn);
        // The backend stays the same for both rows and its list of errors keeps growing, so the
        // dialogs are counted from here.
        const std::size_t before = backend->errors().size();
        TTimer* timer = makeOwned<TTimer>(Application);
        timer->SetInterval(100);
        int ticks = 0;
        timer->OnTimer = [&](TObject*) {
            // Terminate comes before the throw, so the fifth error is raised while the program is
            // already ending and must leave the exit code at 0.
            if (++ticks == 5) Application->Terminate();
            throw std::runtime_error("cannot load picture \"fluffycomix.png\"");
        };
        Application->Run();
        EXPECT_EQ(ticks, c.ticks) << "go on " << c.goOn;
        EXPECT_EQ(Application->ExitCode(), c.exitCode);
        // The same error again is not asked about again: one dialog however many ticks fail.
        ASSERT_EQ(backend->errors().size(), before + 1);
        const std::string& message = backend->errors().back().second;
        EXPECT_NE(message.find("fluffycomix.png"), std::string::npos) << message;
    }
}

TEST_F(ApplicationTest, AnErrorInAnEventHandlerIsShownToo) {
    TPlainForm* form = makeForm(50, 50);
    form->OnKeyDown = [](TObject*, std::uint16_t&, TShiftState) { throw std::runtime_error("key trouble"); };
    form->Show();
    backend->pushEvent({platform::EventKind::KeyDown, form->window(), VK_UP});
    // A limit of 0 handles the queued key without waiting. The exception must not escape from this
    // call; it has to arrive at the backend as an error.
    Application->processOne(0);
    ASSERT_FALSE(backend->errors().empty());
    EXPECT_NE(backend->errors().back().second.find("key trouble"), std::string::npos);
    EXPECT_FALSE(Application->Terminated());
}

TEST_F(ApplicationTest, AnIdleFormIsNotPresentedAgain) {
    TPlainForm* form = makeForm(50, 50);
    form->Show();
    for (int i = 0; i < 3; ++i)
        Application->processOne(10);
    // Showing the form accounts for the one frame; the other rounds have nothing new to draw and
    // must not present.
    EXPECT_EQ(backend->presentCount(form->window()), 1);
    form->Color = 0x00FFFFFF;
    form->invalidateFrame();
    Application->processOne(10);
    EXPECT_EQ(backend->presentCount(form->window()), 2);
    // The colour's top byte is 0, while the frame's pixel has full alpha, hence 0xFF in front of
    // the white.
    EXPECT_EQ(backend->lastFrame(form->window()).pixel(0, 0), 0xFFFFFFFFu);
}

TEST_F(ApplicationTest, OtherWindowsTakeNoInputWhileAFormRunsModally) {
    TPlainForm* behind = makeForm(50, 50);
    std::vector<int> keys;
    behind->OnKeyDown = [&](TObject*, std::uint16_t& key, TShiftState) { keys.push_back(key); };
    behind->Show();
    TPlainForm* modal = makeForm(50, 50);
    TTimer* timer = makeOwned<TTimer>(modal);
    timer->SetInterval(100);
    int ticks = 0;
    // The timer drives the modal loop from inside, as ShowModal does not return before the form
    // closes. The first tick sends a key to the window behind, and the second closes the modal
    // form, which leaves the loop an interval to handle that key.
    timer->OnTimer = [&](TObject*) {
        if (++ticks == 1)
            backend->pushEvent({platform::EventKind::KeyDown, behind->window(), VK_UP});
        else
            modal->Close();
    };
    modal->ShowModal();
    EXPECT_TRUE(keys.empty());
    backend->pushEvent({platform::EventKind::KeyDown, behind->window(), VK_RIGHT});
    Application->processOne(0);
    // Finding VK_RIGHT alone proves two things: the window behind takes input again, and the
    // earlier VK_UP was dropped rather than kept for later.
    EXPECT_EQ(keys, (std::vector<int>{VK_RIGHT}));
}

TEST_F(ApplicationTest, FormsMadeWithoutAnOwnerAreKeptAndFreedByTheApplication) {
    // The counter is static and outlives the forms, so it is set back before it is used.
    TNotingForm::freed = 0;
    TNotingForm* form = TCustomForm::Create<TNotingForm>(nullptr);
    form->Show();
    EXPECT_EQ(TNotingForm::freed, 0);
    Application->resetForTests();
    EXPECT_EQ(TNotingForm::freed, 1);
    // The form is gone by now and cannot be asked for its window, so the window is looked up by
    // number in the backend, which keeps a record of destroyed ones.
    EXPECT_TRUE(backend->window(1)->destroyed);
}

// A backend that says on its way out whether every window was closed before it.
class EndNotingBackend : public platform::HeadlessBackend {
public:
    ~EndNotingBackend() override {
        const bool closed = std::all_of(windows().begin(), windows().end(),
                                        [](const auto& entry) { return entry.second.destroyed; });
        // The result goes to standard error because the death test below runs in a child process,
        // where the parent can match printed text but cannot see the static flag.
        std::fprintf(stderr, closed ? "backend ended after its windows\n" : "backend ended under windows\n");
        ended = true;
    }
    static inline bool ended = false;
};

using FinishTest = WindowFixture<EndNotingBackend>;

TEST_F(FinishTest, FinishClosesTheWindowsThenEndsTheBackendAndGivesTheStatus) {
    TPlainForm* main = nullptr;
    Application->CreateForm(main);
    backend->setErrorAnswer(false);
    // The answer false ends the program with status 1 before Run is called, so Run has to return
    // without any quit event, and Finish hands that status on.
    Application->HandleException(std::runtime_error("trouble"));
    Application->Run();
    EndNotingBackend::ended = false;
    testing::internal::CaptureStderr();
    EXPECT_EQ(Application->Finish(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "backend ended after its windows\n");
    // Finish has destroyed the backend, so the fixture's pointer to it must not be used from here
    // on; the static flag tells what happened instead.
    EXPECT_TRUE(EndNotingBackend::ended);
    EXPECT_FALSE(platform::hasBackend());
}

#if GTEST_HAS_DEATH_TEST && !defined(_WIN32)
// Ended by a signal, the program dies of it once all is closed: its parent sees the signal.
TEST_F(FinishTest, EndedByASignalTheProgramDiesOfItAfterClosingAll) {
    // The threadsafe style runs the test program anew for the child instead of going on from a
    // bare fork, which matters if other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int signal : {SIGINT, SIGTERM}) {
        // All of the statement runs in the child, forms and backend included. Should Finish
        // return, the exit with status 0 makes the check fail, since KilledBySignal accepts only a
        // death by that very signal.
        EXPECT_EXIT(
            {
                TPlainForm* main = nullptr;
                Application->CreateForm(main);
                platform::Event quit{platform::EventKind::Quit};
                quit.signal = signal;
                backend->pushEvent(quit);
                Application->Run();
                Application->Finish();
                std::exit(0); // not reached
            },
            testing::KilledBySignal(signal), "backend ended after its windows");
    }
}
#endif

TEST_F(ApplicationTest, InitializeKeepsABackendThatIsInstalled) {
    Application->Initialize();
    // The addresses are compared, so a second backend of the same kind would not pass.
    EXPECT_EQ(&platform::backend(), backend);
}

} // namespace

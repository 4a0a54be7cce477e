// TApplication: how long the loop waits, what ends it, where errors go, and the forms it keeps.
#include <stdexcept>
#include <string>
#include <vector>

#include "timer.h"
#include "window_fixture.h"

using namespace window_test;

namespace {

// The test backend, noting how long each wait was allowed to be.
class WaitRecordingBackend : public platform::HeadlessBackend {
public:
    bool waitEvent(platform::Event& event, int timeoutMs) override {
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
    const Case cases[] = {
        {0, -1, -1}, {0, 500, 500}, {100, -1, 100}, {100, 30, 30}, {1, -1, 16}, {250, 0, 0},
    };
    for (const Case& c : cases) {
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
    backend->pushEvent({platform::EventKind::Quit});
    Application->Run();
    EXPECT_TRUE(main->showing());
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(Application->ExitCode(), 0);
}

TEST_F(ApplicationTest, AnErrorInAHandlerIsShownAndTheUsersAnswerDecides) {
    struct Case {
        bool goOn;
        int ticks;
        int exitCode;
    };
    const Case cases[] = {{true, 5, 0}, {false, 1, 1}};
    for (const Case& c : cases) {
        Application->resetForTests();
        backend->setErrorAnswer(c.goOn);
        const std::size_t before = backend->errors().size();
        TTimer* timer = makeOwned<TTimer>(Application);
        timer->SetInterval(100);
        int ticks = 0;
        timer->OnTimer = [&](TObject*) {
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
    backend->pushEvent({platform::EventKind::KeyDown, form->window(), 38});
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
    EXPECT_EQ(backend->presentCount(form->window()), 1);
    form->Color = 0x00FFFFFF;
    form->invalidateFrame();
    Application->processOne(10);
    EXPECT_EQ(backend->presentCount(form->window()), 2);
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
    timer->OnTimer = [&](TObject*) {
        if (++ticks == 1)
            backend->pushEvent({platform::EventKind::KeyDown, behind->window(), 38});
        else
            modal->Close();
    };
    modal->ShowModal();
    EXPECT_TRUE(keys.empty());
    backend->pushEvent({platform::EventKind::KeyDown, behind->window(), 39});
    Application->processOne(0);
    EXPECT_EQ(keys, (std::vector<int>{39}));
}

TEST_F(ApplicationTest, FormsMadeWithoutAnOwnerAreKeptAndFreedByTheApplication) {
    TNotingForm::freed = 0;
    TNotingForm* form = TCustomForm::Create<TNotingForm>(nullptr);
    form->Show();
    EXPECT_EQ(TNotingForm::freed, 0);
    Application->resetForTests();
    EXPECT_EQ(TNotingForm::freed, 1);
    EXPECT_TRUE(backend->window(1)->destroyed);
}

TEST_F(ApplicationTest, InitializeKeepsABackendThatIsInstalled) {
    Application->Initialize();
    EXPECT_EQ(&platform::backend(), backend);
}

} // namespace

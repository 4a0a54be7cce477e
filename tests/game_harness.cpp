// The headless game harness: see game_harness.h.
#include "game_harness.h"

#include <algorithm>
#include <filesystem>

#include "application.h"
#include "button.h"
#include "timer.h"
#include "unit2.h"

GameHarness::GameHarness(std::string workDir) {
    auto made = std::make_unique<platform::HeadlessBackend>();
    // The plain pointer is taken before the move, as the platform layer owns the backend from then
    // on.
    backend_ = made.get();
    platform::setBackend(std::move(made));
    rtl::setClockSource(&clock_);
    oldDir_ = std::filesystem::current_path().string();
    std::filesystem::current_path(workDir.empty() ? std::string(PELLORIN_ASSETS_DIR) : workDir);
    Application->resetForTests();
    Application->Title = "Pellorin"; // as the program's start-up sets it
}

// The application is reset while the harness clock is still installed. The clock source is then
// cleared because clock_ dies with this object.
GameHarness::~GameHarness() {
    Application->resetForTests();
    Form1 = nullptr;
    Form2 = nullptr;
    rtl::setClockSource(nullptr);
    std::filesystem::current_path(oldDir_);
}

void GameHarness::start(TitleChoice choice) {
    // A timer of the test's own answers the title screen from inside its modal loop.
    TTimer* answer = makeOwned<TTimer>(Application);
    answer->SetInterval(200);
    answer->OnTimer = [answer, choice](TObject*) {
        // Until the title screen shows, the tick does nothing and the timer tries again 200 ms
        // later. It is switched off before the click, so it answers only once.
        if (!Form2 || !Form2->showing()) return;
        answer->SetEnabled(false);
        (choice == TitleChoice::StartGame ? Form2->Button1 : Form2->Button2)->click();
    };
    RequireDerivedFormResource = true;
    Application->Initialize();
    Application->CreateForm(Form1);
    answer->SetEnabled(false);
}

void GameHarness::tick(int count) {
    for (int i = 0; i < count; ++i) {
        // The clock moves first, so the handler sees the new time. start() must have made Form1.
        clock_.advanceMs(platform::kMinTimerPeriodMs);
        Application->runHandler([] { Form1->Timer1Timer(nullptr); });
    }
}

void GameHarness::skipComic() {
    // Relies on the ticks raising the counter; once it is past 10 this does nothing.
    while (Form1->SchetchikZaderj <= 10)
        tick();
}

void GameHarness::key(std::uint16_t vk) {
    // Calls the handler directly, so the key takes effect at once without passing through the
    // event queue.
    Form1->FormKeyDown(Form1, vk, 0);
}

int GameHarness::soundCount(const std::string& name) const {
    const auto& s = backend_->sounds();
    return int(std::count(s.begin(), s.end(), name));
}

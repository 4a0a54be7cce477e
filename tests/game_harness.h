// Runs the real game headless: a recording backend, a clock that only moves when told, the
// assets folder as working directory, and the title screen answered with "Start Game" or
// "Exit" as the test wants.
#pragma once

#include <memory>
#include <string>

#include "headless_backend.h"
#include "rtl.h"
#include "unit1.h"

class GameHarness {
public:
    enum class TitleChoice { StartGame, Exit };

    // Installs the backend and clock and moves into the assets folder (or `workDir`).
    explicit GameHarness(std::string workDir = {});
    ~GameHarness();

    // Creates the play screen as the program does; the title screen is answered once it shows.
    void start(TitleChoice choice = TitleChoice::StartGame);
    // Runs frame ticks by calling the frame handler, the clock moving one timer period before
    // each (the rate the real timer gives).
    void tick(int count = 1);
    // Runs the comic ticks so that the next tick is the first game frame.
    void skipComic();
    // Presses a key on the play screen.
    void key(std::uint16_t vk);

    platform::HeadlessBackend& backend() { return *backend_; }
    rtl::ScriptedClock& clock() { return clock_; }
    TForm1& form() { return *Form1; }
    int soundCount(const std::string& name) const;

private:
    platform::HeadlessBackend* backend_ = nullptr;
    rtl::ScriptedClock clock_;
    std::string oldDir_;
};

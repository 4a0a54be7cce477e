// The play screen run headless through its real frame handler: start-up, the frame's order,
// levels, the dust's schedule, the banner, death and the player's keys.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "application.h"
#include "carpetarray.h"
#include "dust.h"
#include "flea.h"
#include "frame_check.h"
#include "game_harness.h"
#include "imagelist.h"
#include "strip_fixture.h"
#include "unit2.h"
#include "virtual_keys.h"

namespace {

using testing_support::solidStrip;

// Each test gets its own GameHarness, already started. From there game.tick() runs frames and
// game.key() sends keys between them, while the tests set the play objects' fields directly to
// reach a situation without playing up to it.
class PlayScreen : public ::testing::Test {
protected:
    void SetUp() override {
        game.start();
        // A fatal failure in SetUp makes gtest skip the test body, so the accessors below do not
        // dereference a null Flea.
        ASSERT_NE(Form1->Flea, nullptr) << "start-up did not finish";
    }
    // Plays up to the first game frame (not yet run).
    void toFirstFrame() { game.skipComic(); }
    TFlea& flea() { return *Form1->Flea; }
    TCarpetsArray& row() { return *Form1->CA; }
    TDust& dust() { return *Form1->MyDust; }
    // Makes every carpet plain and puts the dust out of reach, so a frame hits nothing.
    void calmField() {
        for (auto& c : row().ArrayOfCarpet)
            c->Waved = false;
        dust().X = 1024.0;
        dust().Y = 150.0;
    }
    GameHarness game;
};

TEST_F(PlayScreen, StartUpLeavesTheDesignStateUntilTheFirstTick) {
    EXPECT_EQ(Form1->Label2->Caption(), "WAIT...");
    EXPECT_EQ(Form1->Label1->Caption(), "Wait...");
    EXPECT_TRUE(Form1->Timer1->Enabled());
    EXPECT_EQ(Form1->OldTime, -1.0);
    EXPECT_EQ(Form1->NowTime, 0.0);
    EXPECT_GE(dust().RespawnedTimer, 30);
    EXPECT_LE(dust().RespawnedTimer, 89);
    EXPECT_FALSE(Form2->showing());
    EXPECT_FALSE(Form2->Timer1->Enabled()) << "Start Game stops the title timer";
    EXPECT_EQ(Form1->ImageScene->Picture().Width(), 1280);
    EXPECT_EQ(Form1->ImageScene->Picture().Height(), 668);
}

TEST_F(PlayScreen, ComicTicksThenTheFirstFrameWithNoElapsedTime) {
    // Eleven ticks belong to the comic, this one and the ten below. The twelfth runs the first
    // game frame.
    game.tick();
    EXPECT_FALSE(Form1->Panel1->Visible());
    EXPECT_TRUE(Form1->Image1->Visible());
    EXPECT_TRUE(Form1->Image1->Stretch());
    EXPECT_FALSE(Form1->Image1->Picture().empty()) << "the comic is loaded";
    game.tick(10);
    EXPECT_EQ(Form1->SchetchikZaderj, 11);
    EXPECT_EQ(Form1->OldTime, -1.0) << "no game time read during the comic";

    // Read before the first frame, to show that the carpet does not move on it: with OldTime still
    // -1 there is no earlier time to measure from, and the frame ends with OldTime equal to
    // NowTime.
    const double before = row().ArrayOfCarpet[0]->RealPosition;
    game.tick();
    EXPECT_FALSE(Form1->Image1->Visible());
    EXPECT_TRUE(Form1->Panel1->Visible());
    EXPECT_EQ(row().ArrayOfCarpet[0]->RealPosition, before) << "dt is 0 on the first frame";
    EXPECT_EQ(Form1->Label1->Caption(), " 0");
    EXPECT_EQ(Form1->Label2->Top(), -110);
    EXPECT_EQ(Form1->Label2->Caption(), "Loser");
    EXPECT_EQ(Form1->OldTime, Form1->NowTime);
    EXPECT_TRUE(Form1->Timer1->Enabled());
}

TEST_F(PlayScreen, FrameDrawsBackgroundDustCarpetsFleaInThatOrder) {
    toFirstFrame();
    calmField();
    // Opaque and all different, so the colour of one pixel tells which layer was drawn there last.
    const Pixel bg = 0xFF102030, dustC = 0xFF00FF00, carpetC = 0xFFFF0000, fleaC = 0xFFFFFF00;
    Form1->InvisibleFon->Assign(TBitmap(1280, 668, bg));
    dust().DustImage = solidStrip(128, 128, 1, dustC);
    row().CarperImageNonWave = solidStrip(128, 256, 9, carpetC);
    flea().FleaImage = solidStrip(128, 128, 3, fleaC);
    // The dust sits low enough to overlap the carpet row, and the flea overlaps both.
    dust().X = 512.0;
    dust().Y = 500.0;
    // This is the first game frame, with dt 0, so the objects are drawn where they were just put.
    game.tick();
    // The reference is read again after the second tick, so the frame has to draw into this same
    // bitmap and not replace it.
    const TBitmap& scene = *Form1->ImageScene->Picture().Bitmap();
    EXPECT_EQ(scene.pixel(300, 100), bg);
    EXPECT_EQ(scene.pixel(600, 450), carpetC) << "carpets cover the dust";
    EXPECT_EQ(scene.pixel(600, 380), carpetC);
    // The dust's box covers x 512..639 and y 500..627, so at this pixel dust and carpet overlap
    // and the one drawn later shows.
    EXPECT_EQ(scene.pixel(600, 510), carpetC);
    EXPECT_EQ(scene.pixel(130, 600), fleaC) << "the flea covers the carpets";
    // Above the carpets the dust shows on the background.
    dust().X = 512.0;
    dust().Y = 200.0;
    game.tick();
    EXPECT_EQ(scene.pixel(560, 250), dustC);
}

TEST_F(PlayScreen, ThePanelHidesTheWaitingDustButItsBottomRows) {
    toFirstFrame();
    calmField();
    dust().DustImage = solidStrip(128, 128, 1, 0xFF00FF00);
    dust().Y = 540.0;
    game.tick();
    Form1->compose();
    const TBitmap& frame = Form1->frame();
    ASSERT_EQ(frame.Width(), 1024);
    // Field x 1024 is window x 896, under the panel (window x 864..1023, y 0..665).
    EXPECT_NE(frame.pixel(900, 600), 0xFF00FF00u);
    // The dust is 128 rows tall and starts at 540, so it reaches row 667. The panel ends at row
    // 665, which leaves rows 666 and 667 uncovered.
    EXPECT_EQ(frame.pixel(900, 666), 0xFF00FF00u);
    EXPECT_EQ(frame.pixel(900, 667), 0xFF00FF00u);
}

struct LevelCase {
    int score, levelBefore, levelAfter;
};

// The scores sit at the edges of the ranges: from level 5, a score of 10 changes nothing and 11
// gives 4. At 18 and at 300 the level stays as it was, which is why both come with two starting
// levels.
TEST_F(PlayScreen, LevelFollowsTheScoreAtItsBoundaries) {
    toFirstFrame();
    const LevelCase cases[] = {{10, 5, 5}, {11, 5, 4}, {17, 5, 4},  {18, 4, 4},  {18, 5, 5}, {19, 4, 3},
                               {28, 3, 3}, {29, 3, 2}, {299, 3, 2}, {300, 2, 2}, {300, 5, 5}};
    for (const auto& c : cases) {
        flea().Dead = true; // the row stands still, so the score stays as set
        row().Score = c.score;
        row().Level = c.levelBefore;
        game.tick();
        EXPECT_EQ(row().Level, c.levelAfter) << "score " << c.score << " from level " << c.levelBefore;
    }
}

// A counter of 30 reaches 0 on the 30th counted frame, and the launch waits for the next frame,
// which finds it at 0. A launch also sets a new wait of 200 to 259 frames and a height of 101 to
// 200.
TEST_F(PlayScreen, DustLaunchesOnTheCountedFrameThatFindsTheCounterAtZero) {
    toFirstFrame();
    game.tick();
    flea().Dead = true; // keep the score (and so the level) where the test puts it
    dust().RespawnedTimer = 30;
    game.tick(5);
    EXPECT_EQ(dust().RespawnedTimer, 30) << "no counting at level 5";
    // At 11 the next tick moves the level from 5 to 4 and already counts in the same frame. Were
    // the counting to begin a frame later, the launch would come on the 32nd tick.
    row().Score = 11;
    for (int frame = 1; frame <= 30; ++frame) {
        game.tick();
        ASSERT_FALSE(dust().Respawned) << "counted frame " << frame;
    }
    game.tick();
    EXPECT_TRUE(dust().Respawned) << "launched on the 31st counted frame";
    EXPECT_GE(dust().RespawnedTimer, 200);
    EXPECT_LE(dust().RespawnedTimer, 259);
    EXPECT_GE(dust().Y, 101.0);
    EXPECT_LE(dust().Y, 200.0);
}

// No frame runs between setting the counter and the checks, so a changed value could come only
// from the key handling. Enter restarts the dead flea, and Esc is then pressed on the restarted
// game.
TEST_F(PlayScreen, DustCounterSurvivesRestartAndEsc) {
    toFirstFrame();
    game.tick();
    dust().RespawnedTimer = 7;
    flea().Dead = true;
    game.key(VK_RETURN);
    EXPECT_EQ(dust().RespawnedTimer, 7);
    game.key(VK_ESCAPE);
    EXPECT_EQ(dust().RespawnedTimer, 7);
}

// The banner goes from -110 to 338, which is 448 pixels or 14 steps of 32. It starts on the frame
// after the one that finds the flea dead, and the three extra ticks check that it stops at 338.
TEST_F(PlayScreen, BannerDropsTo338InFourteenFramesAfterDeath) {
    toFirstFrame();
    calmField();
    game.tick();
    flea().X = -90.0;
    game.tick();
    EXPECT_TRUE(flea().Dead);
    EXPECT_EQ(Form1->Label2->Top(), -110) << "the frame that finds the flea dead";
    for (int i = 1; i <= 14; ++i)
        game.tick();
    EXPECT_EQ(Form1->Label2->Top(), 338);
    game.tick(3);
    EXPECT_EQ(Form1->Label2->Top(), 338);
    game.key(VK_RETURN);
    game.tick();
    EXPECT_EQ(Form1->Label2->Top(), -110);
    EXPECT_FALSE(flea().Dead);
    EXPECT_EQ(flea().X, 120.0);
}

TEST_F(PlayScreen, DeadFleaOverAWaveSoundsEveryFrameAndStaysPut) {
    toFirstFrame();
    calmField();
    game.tick();
    flea().X = -90.0;
    flea().Y = 540.0;
    game.tick(); // found dead
    ASSERT_TRUE(flea().Dead);
    auto& carpet = *row().ArrayOfCarpet[8];
    carpet.RealPosition = -100.0; // the dead flea lies within its span
    carpet.Waved = true;
    game.backend().clearSounds();
    game.tick(5);
    EXPECT_EQ(game.soundCount("bdishch.wav"), 5);
    EXPECT_EQ(flea().X, -90.0);
    EXPECT_EQ(flea().Y, 540.0);
    EXPECT_EQ(carpet.RealPosition, -100.0) << "the row stands still while the flea is dead";
}

// Up sets the guard to 25 and plays ui.wav, while Left sets it to 26 and plays oppa.wav. The guard
// runs down to 0 in 25 frames and stays there, as the extra tick checks.
TEST_F(PlayScreen, KeyGuardRunsTwentyFiveOrTwentySixFrames) {
    toFirstFrame();
    calmField();
    game.tick();
    game.key(VK_UP);
    EXPECT_EQ(Form1->ButtonRefreshTimer, 25);
    EXPECT_EQ(game.soundCount("ui.wav"), 1);
    game.tick(25);
    EXPECT_EQ(Form1->ButtonRefreshTimer, 0);
    game.tick();
    EXPECT_EQ(Form1->ButtonRefreshTimer, 0);
    // Wait for the landing, then jump back.
    for (int i = 0; i < 200 && flea().Jump; ++i)
        game.tick();
    // The loop gives up after 200 frames, so a flea that did not land fails here instead of
    // hanging the test.
    ASSERT_FALSE(flea().Jump);
    game.key(VK_LEFT);
    EXPECT_EQ(Form1->ButtonRefreshTimer, 26);
    EXPECT_TRUE(flea().JumpBack);
    EXPECT_EQ(game.soundCount("oppa.wav"), 1);
}

TEST_F(PlayScreen, KeysBetweenFrames) {
    toFirstFrame();
    calmField();
    game.tick();
    // Enter while alive does nothing.
    game.key(VK_RETURN);
    EXPECT_EQ(flea().X, 120.0);
    EXPECT_FALSE(flea().Jump);
    // Up then Right before the next frame: only the first starts a jump.
    game.key(VK_UP);
    // Right comes before any frame has run, with the jump and the guard already set by Up, so it
    // changes nothing and plays no oppa.wav.
    game.key(VK_RIGHT);
    EXPECT_TRUE(flea().Jump);
    EXPECT_FALSE(flea().JumpForward);
    EXPECT_EQ(game.soundCount("oppa.wav"), 0);
    // Esc while the guard runs does nothing.
    game.key(VK_ESCAPE);
    EXPECT_TRUE(flea().Jump);
}

TEST_F(PlayScreen, EscInTheAirStopsTheJumpWhereItIs) {
    toFirstFrame();
    calmField();
    game.tick();
    game.key(VK_UP);
    // 30 frames outlast the guard of 25, so Esc is taken, and they are few enough for the flea to
    // be still in the air.
    game.tick(30); // up in the air, guard run out
    ASSERT_TRUE(flea().Jump);
    ASSERT_LT(flea().Y, 540.0);
    const double y = flea().Y;
    game.key(VK_ESCAPE);
    EXPECT_FALSE(flea().Jump);
    // Set back to -1, so the next frame again has no elapsed time, as after start-up.
    EXPECT_EQ(Form1->OldTime, -1.0);
    EXPECT_EQ(row().Score, 0);
    EXPECT_EQ(row().Level, 5);
    game.tick(3);
    EXPECT_EQ(flea().Y, y) << "it walks on at the height it had";
}

// A jump key sets Jump and plays its sound even while the flea is dead. Enter straight after it,
// with no frame between, leaves the flag set, so the respawned flea jumps from x 120.
TEST_F(PlayScreen, JumpKeyWhileDeadThenEnterJumpsFromTheStart) {
    toFirstFrame();
    calmField();
    game.tick();
    flea().X = -90.0;
    game.tick();
    ASSERT_TRUE(flea().Dead);
    game.key(VK_UP);
    EXPECT_TRUE(flea().Jump);
    EXPECT_EQ(game.soundCount("ui.wav"), 1);
    game.key(VK_RETURN); // respawn: the flag outlives it
    EXPECT_TRUE(flea().Jump);
    game.tick();
    game.tick();
    EXPECT_EQ(flea().X, 120.0);
    EXPECT_LT(flea().Y, 540.0) << "the jump is made from the start place";
}

// The counterpart of the test above: here frames run while the flea is still dead, and they clear
// Jump and leave it at 540.
TEST_F(PlayScreen, JumpKeyWhileDeadWithoutEnterDoesNotMove) {
    toFirstFrame();
    calmField();
    game.tick();
    flea().X = -90.0;
    game.tick();
    game.key(VK_UP);
    game.tick(2);
    EXPECT_FALSE(flea().Jump);
    EXPECT_EQ(flea().Y, 540.0);
}

TEST_F(PlayScreen, BannerClickEndsTheProgram) {
    game.tick();
    Form1->Label2Click(Form1->Label2);
    EXPECT_TRUE(Application->Terminated());
}

TEST(PlayScreenExit, ExitEndsAfterOneComicTick) {
    GameHarness game;
    game.start(GameHarness::TitleChoice::Exit);
    ASSERT_TRUE(Form2->CloseForm1);
    EXPECT_TRUE(Form1->Timer1->Enabled()) << "the frame timer is still armed after Exit";
    EXPECT_FALSE(Application->Terminated());
    // The predicate is false throughout, so what makes this return is the armed timer's tick
    // ending the program.
    Application->runUntil([] { return false; });
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(Form1->SchetchikZaderj, 1) << "the closing tick still runs as a comic tick";
}

TEST(PlayScreenTimer, FramesComeSixtyFourTimesASecond) {
    GameHarness game;
    game.start();
    const double start = game.clock().monoMs;
    int frames = 0;
    double lastGameTime = Form1->NowTime;
    Application->runUntil([&] {
        // A frame is counted when the game time has moved. The comic ticks leave NowTime alone,
        // and passes of the loop that ran no frame see the same value, so neither adds to the
        // count.
        if (Form1->NowTime != lastGameTime) {
            ++frames;
            lastGameTime = Form1->NowTime;
        }
        return game.clock().monoMs - start >= 2000.0;
    });
    EXPECT_EQ(Form1->SchetchikZaderj, 11);
    // Two simulated seconds of ticks at the 15.625 ms timer period, less the comic's eleven.
    EXPECT_NEAR(frames, 128 - 11, 2);
}

TEST(PlayScreenStartUp, MissingBackgroundIsReportedAndLeavesAQuietScreen) {
    const auto dir = std::filesystem::temp_directory_path() / "pellorin-empty-assets";
    std::filesystem::create_directories(dir);
    GameHarness game(dir.string());
    game.start();
    ASSERT_FALSE(game.backend().errors().empty());
    const std::string& message = game.backend().errors().front().second;
    EXPECT_NE(message.find("background_entity.png"), std::string::npos) << message;
    EXPECT_NE(message.find(dir.string()), std::string::npos) << message;
    EXPECT_EQ(Form2, nullptr) << "no title screen after a failed start-up";
    EXPECT_FALSE(Form1->Timer1->Enabled());
    for (std::uint16_t k : {VK_UP, VK_LEFT, VK_RIGHT, VK_ESCAPE, VK_RETURN})
        game.key(k);
    Form1->Label2Click(nullptr);
    EXPECT_TRUE(Application->Terminated());
}

} // namespace

TEST(PlayScreenComic, AnUnreadableComicIsReportedOnceAndPlayStillBegins) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("pellorin-no-comic-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // A full copy with one file taken out, so start-up succeeds and the comic is the one picture
    // that fails to load.
    std::filesystem::copy(PELLORIN_ASSETS_DIR, dir, std::filesystem::copy_options::recursive);
    std::filesystem::remove(dir / "fluffycomix.png");
    {
        // The inner scope destroys the harness before the directory is removed.
        GameHarness game(dir.string());
        game.start();
        game.skipComic();
        EXPECT_EQ(Form1->SchetchikZaderj, 11) << "every comic tick counts though its load failed";
        ASSERT_EQ(game.backend().errors().size(), 1u) << "the same error is asked about once";
        EXPECT_NE(game.backend().errors().front().second.find("fluffycomix.png"), std::string::npos);
        EXPECT_TRUE(Form1->Image1->Picture().empty());
        game.tick();
        EXPECT_TRUE(Form1->Panel1->Visible()) << "the first game frame runs";
        EXPECT_FALSE(Application->Terminated());
    }
    std::filesystem::remove_all(dir);
}

// What the window shows after frames composed and presented part by part is what composing
// the whole frame anew gives, in every situation of play, whether the form composes into a
// frame of its own or straight into the window's memory: no change is left unpainted. And a
// frame in play puts only parts of the window on the screen, not all of it.
TEST(PlayScreenFrames, PartlyComposedFramesEqualWholeOnes) {
    for (const bool windowMemory : {false, true}) {
        GameHarness game;
        game.backend().offerFrameMemory(windowMemory);
        game.start();
        Application->runUntil([&] { return Form1->SchetchikZaderj > 10 && game.clock().monoMs > 3000.0; });
        struct Situation {
            const char* what;
            std::function<void()> begin;
        };
        const Situation situations[] = {
            {"running", [] {}},
            {"jumping", [&] { game.key(VK_UP); }},
            {"jumping forward", [&] { game.key(VK_RIGHT); }},
            {"the dust flies",
             [] {
                 // A score of 11 takes a game at level 5 to level 4, where the dust's counter
                 // runs. From 1 it launches on the second counted frame.
                 Form1->CA->Score = 11;
                 Form1->MyDust->RespawnedTimer = 1;
             }},
            {"dead, the banner drops", [] { Form1->Flea->Dead = true; }},
            {"started again", [&] { game.key(VK_RETURN); }},
        };
        // The situations follow one another in a single game, so their order matters: the restart
        // with Enter needs the flea that the step before it left dead. Each lasts 600 ms, about 38
        // frames, which outlasts a key guard of 25 or 26.
        for (const Situation& s : situations) {
            const std::string what = std::string(s.what) + (windowMemory ? " (window memory)" : "");
            s.begin();
            Application->runUntil(
                [&, until = game.clock().monoMs + 600.0] { return game.clock().monoMs > until; });
            Application->processOne(0); // present what the last tick changed
            const platform::HeadlessBackend::Window& window = *game.backend().window(Form1->window());
            const TBitmap shown = window.lastFrame;
            std::int64_t presented = 0;
            for (const platform::Bounds& a : window.lastAreas)
                presented += std::int64_t(a.width) * a.height;
            EXPECT_GT(presented, 0) << what << ": a frame in play presents parts";
            EXPECT_LT(presented, std::int64_t(shown.Width()) * shown.Height() / 2) << what;
            EXPECT_TRUE(showsTheWholeFrame(*Form1, shown)) << what;
        }
    }
}

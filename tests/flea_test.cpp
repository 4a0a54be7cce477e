// The flea: its start values, walking frames, jump arcs and landings, the walls and its pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "flea.h"
#include "objects_fixture.h"

using platform::alphaOf;

using namespace objects_test;

namespace {

constexpr int kStrip = 2;

// Gives the flea gravity, which it lacks when created, and a strip of three plain frames that can
// be told apart on the canvas. Tests that need untouched start values or the real loader make
// their own TFlea instead.
class FleaTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        flea_.Canvas = canvas_.Canvas();
        flea_.G = 19.0;
        flea_.FleaImage = solidStrip(kStrip, 3, 128, 128);
    }
    // Draws on a clean canvas and says which frame shows with its corner at (x, y): -1 when the
    // corner is not exactly there.
    int drawAndFindFrame(int x, int y) {
        canvas_.SetSize(1280, 668, kBackground);
        // Drawing also moves the frame counter on, so each call of this helper is one step of the
        // animation.
        flea_.DrawFlea();
        const int frame = frameShownAt(canvas_, x, y, kStrip, 3);
        // The opposite corner has to show the same frame, which rules out a picture that is cut
        // off or shifted.
        if (frame < 0 || frameShownAt(canvas_, x + 127, y + 127, kStrip, 3) != frame) return -1;
        // Pixels just left and above must be bare. At x or y 0 there is no such pixel on the
        // canvas, so that check is left out.
        if ((x > 0 && frameShownAt(canvas_, x - 1, y, kStrip, 3) != -1) ||
            (y > 0 && frameShownAt(canvas_, x, y - 1, kStrip, 3) != -1))
            return -1;
        return frame;
    }

    TFlea flea_;
};

TEST_F(FleaTest, CreateSetsOnlyThePositionAndTheRestIsZero) {
    const TFlea fresh;
    EXPECT_EQ(fresh.X, 120.0);
    EXPECT_EQ(fresh.Y, 540.0);
    EXPECT_EQ(fresh.Canvas, nullptr);
    EXPECT_EQ(fresh.FleaImage, nullptr);
    EXPECT_EQ(fresh.V0X, 0.0);
    EXPECT_EQ(fresh.V0Y, 0.0);
    EXPECT_EQ(fresh.G, 0.0);
    EXPECT_EQ(fresh.NowKadr, 0);
    EXPECT_EQ(fresh.EndKadr, 0);
    EXPECT_EQ(fresh.BeginKadr, 0);
    EXPECT_FALSE(fresh.Jump || fresh.JumpForward || fresh.JumpBack || fresh.Dead || fresh.Hited);
}

// The counter is stepped before the frame is chosen and runs 0..6, with three counts to a frame: 1
// and 2 give frame 0, 3 to 5 give frame 1, 6 gives frame 2, and then it wraps to 0. The last frame
// therefore shows for one call in seven.
TEST_F(FleaTest, WalkingCyclesTheFramesOverSevenCalls) {
    std::vector<int> shown;
    for (int i = 0; i < 10; ++i)
        shown.push_back(drawAndFindFrame(120, 540));
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 1, 1, 2, 0, 0, 0, 1}));
    EXPECT_EQ(flea_.EndKadr, 6);
}

// In a jump the sign of V0Y overrides the counter: rising forces it to 0, falling to 6. At a speed
// of exactly 0 the stepped value stands.
TEST_F(FleaTest, InTheAirRisingShowsTheFirstFrameAndFallingTheLast) {
    struct Case {
        double v0y;
        int frame, counter;
    };
    // From counter 2: the step gives 3 (frame 1), which stands only at the top of the arc.
    for (const Case c : {Case{5.0, 0, 0}, Case{-5.0, 2, 6}, Case{0.0, 1, 3}}) {
        flea_.NowKadr = 2;
        flea_.JumpBack = true;
        flea_.V0Y = c.v0y;
        EXPECT_EQ(drawAndFindFrame(120, 540), c.frame) << c.v0y;
        EXPECT_EQ(flea_.NowKadr, c.counter) << c.v0y;
    }
}

// Rounding applies to both axes, and -0.4 becomes 0, so a flea slightly left of the edge is drawn
// at the edge.
TEST_F(FleaTest, DrawsAtTheRoundedPositionHalvesToEven) {
    struct Case {
        double x, y;
        int drawnX, drawnY;
    };
    for (const Case c :
         {Case{100.5, 200.5, 100, 200}, Case{101.5, 201.5, 102, 202}, Case{-0.4, 539.6, 0, 540}}) {
        flea_.X = c.x;
        flea_.Y = c.y;
        // Drawing steps the counter from 0 to 1, which is still frame 0, so the expected frame is
        // the same in each case.
        flea_.NowKadr = 0;
        EXPECT_EQ(drawAndFindFrame(c.drawnX, c.drawnY), 0) << c.x << ", " << c.y;
    }
}

// Gravity is taken from the speed before the flea moves: 130 - 19 = 111, so the first step goes
// from 540 to 429, the next by 92 to 337. The frame turns from 0 to 2 between 159 and 162, where
// the speed goes from 16 to -3.
TEST_F(FleaTest, UpJumpFollowsItsArcAndLandsWithTheSpeedItHad) {
    flea_.Jump = true;
    // Turns the flag into speeds, so it has to run once after the flag is set and before the first
    // step.
    flea_.TypeOfJampSettings();
    struct Frame {
        int y, frame;
    };
    const Frame arc[] = {{540, 0}, {429, 0}, {337, 0}, {264, 0}, {210, 0}, {175, 0}, {159, 0},
                         {162, 2}, {184, 2}, {225, 2}, {285, 2}, {364, 2}, {462, 2}};
    for (const Frame& f : arc) {
        ASSERT_TRUE(flea_.Jump) << f.y;
        EXPECT_EQ(drawAndFindFrame(120, f.y), f.frame) << f.y;
        flea_.Jamps(1.0);
    }
    // From 462 the last step at speed -117 would reach 579, so the flea is put back on the line at
    // 540. The speed is not cleared.
    EXPECT_EQ(flea_.Y, 540.0);
    EXPECT_EQ(flea_.V0Y, -117.0);
    EXPECT_FALSE(flea_.Jump);
    EXPECT_EQ(flea_.NowKadr, 6);
    // The counter stood at 6 from falling, so the first walking step wraps it to 0 and starts with
    // frame 0.
    EXPECT_EQ(drawAndFindFrame(120, 540), 0);
}

// Starting at 100, the speed is -90 after ten steps of 19, and X has moved by 10 * 20 = 200 either
// way from 120.
TEST_F(FleaTest, ForwardAndBackJumpsLandOnTheirTenthStep) {
    struct Case {
        bool forward;
        double landX;
    };
    for (const Case c : {Case{true, 320.0}, Case{false, -80.0}}) {
        TFlea flea;
        flea.G = 19.0;
        (c.forward ? flea.JumpForward : flea.JumpBack) = true;
        flea.TypeOfJampSettings();
        int steps = 0;
        while (flea.JumpForward || flea.JumpBack) {
            // Stops the loop if a jump fails to land.
            ASSERT_LT(steps, 20);
            flea.Jamps(1.0);
            ++steps;
        }
        EXPECT_EQ(steps, 10);
        EXPECT_EQ(flea.X, c.landX);
        EXPECT_EQ(flea.V0Y, -90.0);
        // The back jump ends at -80, still short of the deadly line at -85, so one such jump from
        // the start position is survivable.
        flea.Dying();
        EXPECT_FALSE(flea.Dead);
    }
}

// Reaching 540 or more counts as landing: Y is set to 540 and the jump flags are cleared, while
// both speeds and Hited are kept. From 521 at rest, one step gives exactly 540 and lands; from
// 520.5 it gives 539.5 and does not. A step of no time on the ground ends the jump at once.
TEST_F(FleaTest, JumpStepLandsOnOrBelowTheGroundLine) {
    struct Case {
        const char* what;
        double y, v0x, v0y, dt;
        bool lands;
        double x, yAfter;
    };
    const Case cases[] = {
        {"no time in the air", 300.0, 20.0, 50.0, 0.0, false, 120.0, 300.0},
        {"no time on the ground", 540.0, 20.0, 100.0, 0.0, true, 120.0, 540.0},
        {"first step past the top of an up jump", 540.0, 0.0, 130.0, 7.0, true, 120.0, 540.0},
        {"first step past the top of a forward jump", 540.0, 20.0, 100.0, 6.0, true, 240.0, 540.0},
        {"computed exactly 540", 521.0, 0.0, 0.0, 1.0, true, 120.0, 540.0},
        {"just above the line", 520.5, 0.0, 0.0, 1.0, false, 120.0, 539.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFlea flea;
        flea.G = 19.0;
        flea.Y = c.y;
        flea.V0X = c.v0x;
        flea.V0Y = c.v0y;
        flea.Jump = flea.JumpForward = true; // two flags behave as one, and landing clears all
        flea.Hited = true;
        flea.Jamps(c.dt);
        EXPECT_EQ(flea.X, c.x);
        EXPECT_EQ(flea.Y, c.yAfter);
        // Checked for landings too: the speed after the step remains until new jump settings
        // replace it.
        EXPECT_EQ(flea.V0Y, c.v0y - 19.0 * c.dt);
        EXPECT_EQ(flea.V0X, c.v0x);
        EXPECT_EQ(flea.Jump, !c.lands);
        EXPECT_EQ(flea.JumpForward, !c.lands);
        EXPECT_FALSE(flea.JumpBack);
        EXPECT_TRUE(flea.Hited);
    }
}

// On the right X is pulled back to 896. On the left nothing holds the flea, and below -85 it dies;
// -85 itself is survived. Death clears the jump flags and the hit mark but leaves the position
// alone.
TEST_F(FleaTest, WallsHoldAtTheRightAndKillPastTheLeft) {
    struct Case {
        double x, afterWall;
        bool dead;
    };
    const Case cases[] = {
        {895.999, 895.999, false}, {896.0, 896.0, false},
        {896.001, 896.0, false},   {5000.0, 896.0, false},
        {-85.0, -85.0, false},     {std::nextafter(-85.0, -86.0), std::nextafter(-85.0, -86.0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        TFlea flea;
        flea.X = c.x;
        flea.Y = 300.0; // a flea that dies in the air keeps its height
        // Everything is set beforehand, so that clearing by death, and the lack of it otherwise,
        // can be seen.
        flea.Jump = flea.JumpForward = flea.JumpBack = flea.Hited = true;
        flea.StopWall();
        EXPECT_EQ(flea.X, c.afterWall);
        flea.Dying();
        EXPECT_EQ(flea.Dead, c.dead);
        EXPECT_EQ(flea.Jump || flea.JumpForward || flea.JumpBack || flea.Hited, !c.dead);
        EXPECT_EQ(flea.X, c.afterWall);
        EXPECT_EQ(flea.Y, 300.0);
    }
}

// The flags are handled one after another, not as alternatives: jump, forward, back. Each one set
// plays its sound and overwrites both speeds, so the last decides: with all three, V0X ends at -20
// and three sounds are heard. No flag leaves the speeds at 7 and 8.
TEST_F(FleaTest, JumpSettingsFollowEverySetFlagInTurn) {
    struct Case {
        bool jump, forward, back;
        double v0x, v0y;
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {false, false, false, 7.0, 8.0, {}},
        {true, false, false, 0.0, 130.0, {"ui.wav"}},
        {false, true, false, 20.0, 100.0, {"oppa.wav"}},
        {false, false, true, -20.0, 100.0, {"oppa.wav"}},
        {true, true, false, 20.0, 100.0, {"ui.wav", "oppa.wav"}},
        {true, true, true, -20.0, 100.0, {"ui.wav", "oppa.wav", "oppa.wav"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.jump << c.forward << c.back);
        // The recorder outlives the flea made in each round, so earlier sounds must be dropped
        // first.
        clearSounds();
        TFlea flea;
        flea.V0X = 7.0;
        flea.V0Y = 8.0;
        flea.Jump = c.jump;
        flea.JumpForward = c.forward;
        flea.JumpBack = c.back;
        flea.TypeOfJampSettings();
        EXPECT_EQ(flea.V0X, c.v0x);
        EXPECT_EQ(flea.V0Y, c.v0y);
        EXPECT_EQ(sounds(), c.sounds);
        EXPECT_EQ(flea.X, 120.0);
        EXPECT_EQ(flea.Y, 540.0);
        EXPECT_EQ(flea.Jump, c.jump);
        EXPECT_EQ(flea.JumpForward, c.forward);
        EXPECT_EQ(flea.JumpBack, c.back);
    }
}

// The order matters: a name's index here is the frame number it must get in the strip.
const char* const kFrames[] = {"Бегущая_блоха_1.png", "Бегущая_блоха_2.png", "Бегущая_блоха_3.png"};

TEST_F(FleaTest, LoadsTheThreeFramesInOrderWithPureBlueTransparent) {
    testing_support::ScopedWorkDir dir;
    // Three different body colours, so that swapped frames would be noticed.
    const Pixel bodies[] = {0xFF803010, 0xFF108030, 0xFF301080};
    for (int k = 0; k < 3; ++k)
        writePicture(kFrames[k], bodies[k], 128, 128);
    TFlea flea;
    flea.LoadFleaPictures();
    ASSERT_EQ(flea.FleaImage->Count(), 3);
    EXPECT_EQ(flea.FleaImage->Width(), 128);
    EXPECT_EQ(flea.FleaImage->Height(), 128);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const TBitmap& frame = *flea.FleaImage->frame(k);
        EXPECT_EQ(frame.pixel(127, 127), bodies[k]);
        EXPECT_EQ(frame.pixel(0, 0), kOpaqueBlack);
        // For the flea blue is the transparent colour and black stays opaque, the reverse of the
        // dust.
        EXPECT_EQ(alphaOf(frame.pixel(1, 0)), 0);
        EXPECT_EQ(frame.pixel(2, 0), kHalfRed);
    }
}

// With only the first picture present, loading stops at the second and names it, and the frame
// already added remains in the strip.
TEST_F(FleaTest, MissingPictureRaisesNamingTheFileAndKeepsEarlierFrames) {
    testing_support::ScopedWorkDir dir;
    writePicture(kFrames[0], 0xFF803010, 128, 128);
    TFlea flea;
    try {
        flea.LoadFleaPictures();
        FAIL() << "no error";
    } catch (const EPlatformError& e) {
        EXPECT_NE(std::string(e.what()).find(kFrames[1]), std::string::npos) << e.what();
    }
    EXPECT_EQ(flea.FleaImage->Count(), 1);
}

TEST_F(FleaTest, TheGamesOwnPicturesGiveOneFrameEach) {
    // Without the real pictures there is nothing to check, so the test is skipped instead of
    // failing.
    if (!haveAssets({kFrames[0], kFrames[1], kFrames[2]})) GTEST_SKIP() << "flea pictures not made yet";
    testing_support::ScopedWorkDir dir;
    for (const char* name : kFrames)
        std::filesystem::copy_file(assetsDir() / std::filesystem::u8path(name),
                                   std::filesystem::u8path(name));
    TFlea flea;
    flea.LoadFleaPictures();
    EXPECT_EQ(flea.FleaImage->Count(), 3);
}

} // namespace

// The dust: its start values, flight step, parking, drawing and picture.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "dust.h"
#include "objects_fixture.h"

using platform::alphaOf;

using namespace objects_test;

namespace {

// Marks this suite's test strip. The value that makes the strip must also be given to
// frameShownAt, which answers with the frame seen at a pixel or -1 for none.
constexpr int kStrip = 3;

// Supplies the canvas but no picture: DustImage stays null until a test assigns a strip or loads
// one, which has to happen before Draw.
class DustTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        dust_.Canvas = canvas_.Canvas();
    }
    TDust dust_;
};

TEST_F(DustTest, CreateSetsOnlyTheSpeed) {
    EXPECT_EQ(dust_.V0X, -25.0);
    const TDust fresh;
    EXPECT_EQ(fresh.X, 0.0);
    EXPECT_EQ(fresh.Y, 0.0);
    EXPECT_EQ(fresh.Canvas, nullptr);
    EXPECT_EQ(fresh.DustImage, nullptr);
    EXPECT_FALSE(fresh.Respawned);
    EXPECT_EQ(fresh.RespawnedTimer, 0);
}

// X moves by V0X times the elapsed time: 1024 - 25 * 0.5 = 1011.5, and a negative time moves it
// back to the right. The height is replaced even when no time passed.
TEST_F(DustTest, FlightStepMovesByElapsedTimeAndAlwaysTakesANewHeight) {
    struct Case {
        double dt, x;
    };
    for (const Case c : {Case{0.0, 1024.0}, Case{1.0, 999.0}, Case{-2.0, 1074.0}, Case{0.5, 1011.5}}) {
        dust_.X = 1024.0;
        // Outside 101..200, so a height left unchanged would fail the checks.
        dust_.Y = 540.0;
        dust_.JumpingOut(c.dt);
        EXPECT_EQ(dust_.X, c.x) << c.dt;
        EXPECT_GE(dust_.Y, 101.0) << c.dt;
        EXPECT_LE(dust_.Y, 200.0) << c.dt;
    }
}

TEST_F(DustTest, HeightsAreWholeFrom101To200AndFollowTheTickCount) {
    for (int i = 0; i < 3000; ++i) {
        // The height depends on the clock reading, so the clock has to move on to try a new one.
        clock_.ticks += 1;
        // X drifts to -750 over the loop, since this step does not park the dust; Desapear does
        // that.
        dust_.JumpingOut(0.01);
        ASSERT_EQ(dust_.Y, std::floor(dust_.Y)) << i;
        ASSERT_GE(dust_.Y, 101.0) << i;
        ASSERT_LE(dust_.Y, 200.0) << i;
    }
    // Same reading, same height, whatever was drawn from the generator in between.
    dust_.JumpingOut(0.01);
    const double first = dust_.Y;
    // These draws move the shared generator on. The second height must match regardless, because
    // it follows from the clock reading alone.
    Random(1000);
    Random(7);
    dust_.JumpingOut(0.01);
    EXPECT_EQ(dust_.Y, first);
}

// Parking sets X to 1024 and clears Respawned, and leaves height and timer alone. The limit is
// strict: -130 itself stays, and the next double below it is parked.
TEST_F(DustTest, ParksOnlyBelowMinus130InFlightOrNot) {
    struct Case {
        double x;
        bool respawned;
        double xAfter;
        bool respawnedAfter;
    };
    const Case cases[] = {
        {-130.0, true, -130.0, true},   {std::nextafter(-130.0, -131.0), true, 1024.0, false},
        {-140.0, false, 1024.0, false}, // after the restart
        {-140.0, true, 1024.0, false},  {500.0, true, 500.0, true},
        {1024.0, false, 1024.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        dust_.X = c.x;
        dust_.Y = 150.0;
        dust_.Respawned = c.respawned;
        // Not zero, so that a reset of the timer would show.
        dust_.RespawnedTimer = 17;
        dust_.Desapear();
        EXPECT_EQ(dust_.X, c.xAfter);
        EXPECT_EQ(dust_.Respawned, c.respawnedAfter);
        EXPECT_EQ(dust_.Y, 150.0);
        EXPECT_EQ(dust_.RespawnedTimer, 17);
    }
}

// Halves round to the even neighbour: 100.5 is drawn at 100 and 101.5 at 102. Two opposite corners
// must show the frame and the pixels just outside must not, which pins down both place and size.
TEST_F(DustTest, DrawsFrameZeroAtTheRoundedPosition) {
    dust_.DustImage = solidStrip(kStrip, 1, 128, 128);
    struct Case {
        double x, y;
        int left, top;
    };
    // The waiting dust covers field x 1024..1151 and y 540..667.
    for (const Case c :
         {Case{1024.0, 540.0, 1024, 540}, Case{100.5, 150.0, 100, 150}, Case{101.5, 150.0, 102, 150}}) {
        SCOPED_TRACE(c.x);
        // Starts each case on a bare background, so nothing drawn earlier can be taken for this
        // frame. With 668 rows the dust at 540 just fits.
        canvas_.SetSize(1280, 668, kBackground);
        dust_.X = c.x;
        dust_.Y = c.y;
        dust_.Draw();
        EXPECT_EQ(frameShownAt(canvas_, c.left, c.top, kStrip, 1), 0);
        EXPECT_EQ(frameShownAt(canvas_, c.left + 127, c.top + 127, kStrip, 1), 0);
        EXPECT_EQ(frameShownAt(canvas_, c.left - 1, c.top, kStrip, 1), -1);
        EXPECT_EQ(frameShownAt(canvas_, c.left + 128, c.top, kStrip, 1), -1);
        EXPECT_EQ(frameShownAt(canvas_, c.left, c.top - 1, kStrip, 1), -1);
    }
}

// The loader opens its picture by bare name, hence the scratch working folder. Of the marked
// pixels in the top row, the black one must turn transparent while blue and half-transparent red
// stay as they are.
TEST_F(DustTest, LoadsItsPictureAsOneFrameWithBlackTransparent) {
    testing_support::ScopedWorkDir dir;
    writePicture("Шерсть.png", 0xFF807060, 256, 128); // a wider picture's second frame is never drawn
    dust_.LoadImage();
    ASSERT_GE(dust_.DustImage->Count(), 1);
    EXPECT_EQ(dust_.DustImage->Width(), 128);
    EXPECT_EQ(dust_.DustImage->Height(), 128);
    const TBitmap& frame = *dust_.DustImage->frame(0);
    EXPECT_EQ(frame.pixel(127, 127), 0xFF807060);
    EXPECT_EQ(alphaOf(frame.pixel(0, 0)), 0);
    EXPECT_EQ(frame.pixel(1, 0), kOpaqueBlue);
    EXPECT_EQ(frame.pixel(2, 0), kHalfRed);
}

TEST_F(DustTest, TheGamesOwnPictureGivesOneFrame) {
    if (!haveAssets({"Шерсть.png"})) GTEST_SKIP() << "dust picture not made yet";
    testing_support::ScopedWorkDir dir;
    // The name is UTF-8 in the source, and u8path keeps it from being read in the system's narrow
    // encoding.
    std::filesystem::copy_file(assetsDir() / std::filesystem::u8path("Шерсть.png"),
                               std::filesystem::u8path("Шерсть.png"));
    dust_.LoadImage();
    EXPECT_EQ(dust_.DustImage->Count(), 1);
}

// The strip is there at its full frame size even though loading failed, so drawing afterwards has
// something to work with and simply paints nothing.
TEST_F(DustTest, MissingPictureRaisesNamingTheFileAndLeavesAnEmptyStrip) {
    testing_support::ScopedWorkDir dir;
    try {
        dust_.LoadImage();
        FAIL() << "no error";
    } catch (const EPlatformError& e) {
        EXPECT_NE(std::string(e.what()).find("Шерсть.png"), std::string::npos) << e.what();
    }
    // An ASSERT, since the lines below dereference the pointer.
    ASSERT_NE(dust_.DustImage, nullptr);
    EXPECT_EQ(dust_.DustImage->Count(), 0);
    EXPECT_EQ(dust_.DustImage->Width(), 128);
    EXPECT_EQ(dust_.DustImage->Height(), 128);
    dust_.X = 200.0;
    dust_.Y = 150.0;
    dust_.Draw();
    EXPECT_EQ(canvas_.pixel(200, 150), kBackground);
}

} // namespace

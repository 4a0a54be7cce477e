// The carpet row: layout, stepping, recycling, scoring, new waves, drawing and picture loading.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "carpetarray.h"
#include "game_invariants.h"
#include "objects_fixture.h"

using platform::alphaOf;

using namespace objects_test;

namespace {

// These numbers are given to solidStrip when a strip is made and to frameShownAt when a pixel is
// looked up, so both calls must use the same one for a strip.
constexpr int kWaveStrip = 0;
constexpr int kPlainStrip = 1;

// Index order runs against screen order: carpet 8 starts leftmost and carpet 0 rightmost. A
// recycled carpet i lands 128 to the right of carpet (i + 1) % 9, and whether it becomes a wave
// depends on that carpet and on (i + 2) % 9.
class CarpetRowTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        row_.Canvas = canvas_.Canvas();
        // The row holds null pointers until this runs, so it must come before any use of carpet()
        // or positions().
        row_.CarpetCreator();
        row_.Level = 5;
    }
    TCarpet& carpet(int i) { return *row_.ArrayOfCarpet[i]; }
    // Values come in index order, so a fresh row reads 1024 first and 0 last.
    std::vector<double> positions() {
        std::vector<double> out;
        for (const auto& c : row_.ArrayOfCarpet)
            out.push_back(c->RealPosition);
        return out;
    }
    // Lays the row out from carpet `left` as the leftmost at x, in the row's index order.
    void layRow(int left, double x) {
        // Adding 9 keeps the index from going negative: with left = 0 and k = 1 it gives carpet 8.
        // With left = 8 the order from the left is 8, 7, ... 0, and carpet 0 ends up at x + 1024.
        for (int k = 0; k < 9; ++k)
            carpet((left - k + 9) % 9).RealPosition = x + 128.0 * k;
    }

    // GoogleTest builds a new fixture for each test, so the score starts at 0 without being reset.
    TCarpetsArray row_;
};

TEST_F(CarpetRowTest, NewRowIsAllZeroAndCreatorLaysOutOnlyTheCarpets) {
    TCarpetsArray fresh;
    EXPECT_EQ(fresh.Canvas, nullptr);
    EXPECT_EQ(fresh.Score, 0);
    EXPECT_EQ(fresh.Level, 0);
    EXPECT_EQ(fresh.CarperImageWave, nullptr);
    EXPECT_EQ(fresh.CarperImageNonWave, nullptr);
    for (const auto& c : fresh.ArrayOfCarpet)
        EXPECT_EQ(c, nullptr);

    // Nonzero values, so that a creator which reset them would be noticed.
    fresh.Score = 7;
    fresh.Level = 3;
    fresh.CarpetCreator();
    EXPECT_EQ(fresh.Score, 7);
    EXPECT_EQ(fresh.Level, 3);
    EXPECT_EQ(fresh.CarperImageWave, nullptr);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(fresh.ArrayOfCarpet[i]->RealPosition, 1024.0 - 128.0 * i) << i;
        EXPECT_EQ(fresh.ArrayOfCarpet[i]->Speed, 25.0) << i;
        EXPECT_FALSE(fresh.ArrayOfCarpet[i]->Waved) << i;
    }
}

TEST_F(CarpetRowTest, StepMovesEveryCarpetBySpeedTimesElapsedTime) {
    row_.MoveCarpets(1.0);
    // At speed 25, one unit of time moves each carpet 25 to the left. The leftmost goes from 0 to
    // -25, still well above -128, so nothing is recycled.
    EXPECT_EQ(positions(), (std::vector<double>{999, 871, 743, 615, 487, 359, 231, 103, -25}));

    // A clock set back moves the row to the right; nothing is recycled at the right end.
    row_.MoveCarpets(-10.0);
    EXPECT_EQ(positions(), (std::vector<double>{1249, 1121, 993, 865, 737, 609, 481, 353, 225}));
    EXPECT_EQ(row_.Score, 0);
}

TEST_F(CarpetRowTest, RecyclesOnlyBelowMinus128EvenWithoutMoving) {
    struct Case {
        double leftmost;
        double expected;
    };
    // The nearest double below -128. Together with the case of exactly -128 it pins the comparison
    // as strict: -128 stays, while the next value down goes to 1024 + 128 = 1152.
    const double justBelow = std::nextafter(-128.0, -1000.0);
    for (const Case c : {Case{-128.0, -128.0}, Case{justBelow, 1152.0}, Case{-127.0, -127.0}}) {
        row_.CarpetCreator();
        carpet(8).RealPosition = c.leftmost;
        // With no time elapsed nothing moves, so a changed position can come from recycling alone.
        row_.MoveCarpets(0.0);
        EXPECT_EQ(carpet(8).RealPosition, c.expected) << c.leftmost;
        EXPECT_EQ(carpet(0).RealPosition, 1024.0);
    }
}

TEST_F(CarpetRowTest, RecyclingScoresAWaveAndMakesANewOneOnlyBetweenPlainNeighbours) {
    // Level 1: every draw is 0, so the neighbours alone decide.
    struct Case {
        // Here n is the carpet that the recycled one lands beside, and m is the one beyond it. The
        // last case also shows that a recycled wave loses its flag when its neighbours are waves.
        bool recycledWasWave, nWave, mWave;
        int score;
        bool becomesWave;
    };
    const Case cases[] = {
        {false, false, false, 0, true}, {true, false, false, 1, true}, {false, true, false, 0, false},
        {false, false, true, 0, false}, {true, true, true, 1, false},
    };
    for (const Case& c : cases) {
        row_.CarpetCreator();
        row_.Score = 0;
        row_.Level = 1;
        // Puts carpet 8 at -130, just past the limit, and carpet 7 at -2, so one carpet is
        // recycled. It lands at 894 + 128 = 1022.
        layRow(8, -130.0);
        carpet(8).Waved = c.recycledWasWave;
        carpet(0).Waved = c.nWave; // carpet 8 lands right of carpet 0 and tests carpets 0 and 1
        carpet(1).Waved = c.mWave;
        row_.MoveCarpets(0.0);
        SCOPED_TRACE(::testing::Message() << c.recycledWasWave << c.nWave << c.mWave);
        EXPECT_EQ(row_.Score, c.score);
        EXPECT_EQ(carpet(8).Waved, c.becomesWave);
        EXPECT_EQ(carpet(8).RealPosition, carpet(0).RealPosition + 128.0);
    }
}

// Covers the wrap of the second neighbour, where (7 + 2) % 9 is carpet 0.
TEST_F(CarpetRowTest, CarpetSevenLandsRightOfCarpetEightAndTestsEightAndZero) {
    row_.Level = 1;
    layRow(7, -130.0);
    carpet(0).Waved = true; // m of carpet 7
    row_.MoveCarpets(0.0);
    EXPECT_EQ(carpet(7).RealPosition, carpet(8).RealPosition + 128.0);
    EXPECT_FALSE(carpet(7).Waved);

    // The first step sent carpet 7 to the right end, so the row has to be laid out again before it
    // can be recycled a second time.
    layRow(7, -130.0);
    carpet(0).Waved = false;
    carpet(8).Waved = false;
    row_.MoveCarpets(0.0);
    EXPECT_TRUE(carpet(7).Waved);
}

TEST_F(CarpetRowTest, EveryRecycledCarpetDrawsEvenWhenANeighbourIsAWave) {
    // Seeding twice at the same tick count repeats the sequence. The two values tell whether a
    // generator has given no draw or one draw since seeding, which is why they must differ.
    Randomize();
    const int untouched = Random(1000000);
    Randomize();
    Random(2);
    const int afterOneDraw = Random(1000000);
    ASSERT_NE(untouched, afterOneDraw) << "pick another tick count for this test";

    row_.Level = 2;
    layRow(8, -130.0);
    carpet(0).Waved = true;
    row_.MoveCarpets(0.0);
    EXPECT_FALSE(carpet(8).Waved);
    // The generator is not reseeded here after the draws above, so this holds because MoveCarpets
    // seeds it itself before drawing. Carpet 0 being a wave already rules out a new wave, yet the
    // draw must still be taken.
    EXPECT_EQ(Random(1000000), afterOneDraw);

    row_.MoveCarpets(0.0); // recycles nothing, draws nothing
    // Getting the first value of the sequence again shows that a step reseeds even when it
    // recycles nothing.
    EXPECT_EQ(Random(1000000), untouched);
}

TEST_F(CarpetRowTest, LevelOneGivesWavePlainPlainInTurnAndWavesScoreWhenTheyComeBack) {
    row_.Level = 1;
    std::vector<bool> made;
    int expectedNext = 8;
    for (int step = 0; step < 12; ++step) {
        const std::vector<double> before = positions();
        row_.MoveCarpets(5.2); // 130 pixels: one carpet passes -128 per step
        ASSERT_TRUE(carpetRowIsUnbroken(row_)) << "step " << step;
        int recycled = -1;
        // Time runs forward here, so a carpet that moved right must have been recycled.
        for (int i = 0; i < 9; ++i)
            if (positions()[i] > before[i]) recycled = i;
        ASSERT_EQ(recycled, expectedNext) << "step " << step;
        // Adding 8 modulo 9 steps the index back by one: 8, 7, ... 0, then 8 again.
        expectedNext = (expectedNext + 8) % 9;
        made.push_back(carpet(recycled).Waved);
    }
    // Carpet 8 finds two plain neighbours and becomes a wave. Carpet 7 then has it as first
    // neighbour and carpet 6 as second, so both stay plain; carpet 5 sees 6 and 7 and becomes the
    // next wave.
    EXPECT_EQ(made, (std::vector<bool>{true, false, false, true, false, false, true, false, false, true,
                                       false, false}));
    EXPECT_EQ(row_.Score, 1); // carpet 8, the first wave, came round again on step 10
}

TEST_F(CarpetRowTest, LongStepKeepsTheRowUnbroken) {
    // Carpets 7 and 8 below -128 at once: 7 has its turn first and lands where it lies, and is
    // recycled again (and scores, having become a wave) by the next step.
    row_.Level = 1;
    row_.MoveCarpets(10.5);
    EXPECT_TRUE(carpetRowIsUnbroken(row_));
    // The step is 262.5 long, taking carpet 8 to -262.5 and carpet 7 to -134.5. Landing beside
    // carpet 8 gives -262.5 + 128 = -134.5, which requires all carpets to have moved before the
    // first is recycled.
    EXPECT_EQ(carpet(7).RealPosition, -134.5);
    EXPECT_TRUE(carpet(7).Waved);
    EXPECT_EQ(carpet(8).RealPosition, carpet(0).RealPosition + 128.0);
    EXPECT_EQ(row_.Score, 0);
    row_.MoveCarpets(0.0);
    EXPECT_TRUE(carpetRowIsUnbroken(row_));
    EXPECT_EQ(carpet(7).RealPosition, carpet(8).RealPosition + 128.0);
    EXPECT_EQ(row_.Score, 1);

    // Carpets 0 and 8 below -128 at once: both land at the right end, 8 right of 0.
    layRow(0, -300.0);
    // Carpet 0 starts at -300, carpet 8 at -172 and carpet 1 at 724. Carpet 0 goes first and lands
    // at 852, so carpet 8 can follow it to 980 in the same step.
    row_.MoveCarpets(0.0);
    EXPECT_TRUE(carpetRowIsUnbroken(row_));
    EXPECT_EQ(carpet(0).RealPosition, carpet(1).RealPosition + 128.0);
    EXPECT_EQ(carpet(8).RealPosition, carpet(0).RealPosition + 128.0);

    // A stalled frame of many rows' length.
    for (double dt : {37.3, 0.01, 100.0, 5.12, 0.0})
        row_.MoveCarpets(dt);
    // The step of 100.0 alone covers 2500 pixels, more than the row's 1152, so the spacing is
    // checked here and not where the row lies.
    EXPECT_TRUE(carpetRowIsUnbroken(row_));
}

TEST_F(CarpetRowTest, DrawShowsTheSlotFrameAtTheRoundedPositionFromTheCarpetsStrip) {
    row_.CarperImageWave = solidStrip(kWaveStrip, 9, 128, 256);
    row_.CarperImageNonWave = solidStrip(kPlainStrip, 9, 128, 256);
    struct Case {
        double position;
        bool waved;
        int frame; // -1: nothing drawn
        int x;
    };
    // The frame is position / 128 rounded with halves to even: 64 gives 0.5 and frame 0, 192 gives
    // 1.5 and frame 2, 320 gives 2.5 and frame 2. At 1088.5 the result is 9, which a strip of nine
    // frames lacks. The x follows the same rule, so 100.5 draws at 100 and 101.5 at 102.
    const Case cases[] = {
        {-64.0, false, 0, -64}, {-64.5, false, -1, 0}, {1088.0, true, 8, 1088}, {1088.5, false, -1, 0},
        {64.0, false, 0, 64},   {192.0, true, 2, 192}, {320.0, false, 2, 320},  {100.5, true, 1, 100},
        {101.5, false, 1, 102}, {500.0, true, 4, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        // Wipes what the previous case drew. Resizing keeps the bitmap's canvas object, so the
        // pointer stored in the row stays valid.
        canvas_.SetSize(1280, 668, kBackground);
        row_.CarpetCreator();
        for (int i = 1; i < 9; ++i)
            carpet(i).RealPosition = 5000.0; // frame 39: not drawn
        carpet(0).RealPosition = c.position;
        carpet(0).Waved = c.waved;
        row_.Draw();
        const int strip = c.waved ? kWaveStrip : kPlainStrip;
        if (c.frame < 0) {
            for (int x = 0; x < 1280; x += 7)
                ASSERT_EQ(frameShownAt(canvas_, x, 500, strip, 9), -1) << x;
            continue;
        }
        // A carpet at -64 is half off the canvas, so its first visible column is 0.
        const int left = std::max(c.x, 0);
        const int right = c.x + 127;
        // A frame covers rows 374 to 629, 256 in all; the checks below look one pixel outside it.
        EXPECT_EQ(frameShownAt(canvas_, left, 374, strip, 9), c.frame);
        EXPECT_EQ(frameShownAt(canvas_, right, 629, strip, 9), c.frame);
        EXPECT_EQ(frameShownAt(canvas_, left, 373, strip, 9), -1);
        EXPECT_EQ(frameShownAt(canvas_, left, 630, strip, 9), -1);
        EXPECT_EQ(frameShownAt(canvas_, right + 1, 500, strip, 9), -1);
        if (c.x > 0) {
            EXPECT_EQ(frameShownAt(canvas_, c.x - 1, 500, strip, 9), -1);
        }
    }
}

TEST_F(CarpetRowTest, DrawLeavesOutFramesAStripLacks) {
    row_.CarperImageWave = solidStrip(kWaveStrip, 1, 128, 256);
    // An empty strip, so the eight plain carpets have no frame to draw either.
    row_.CarperImageNonWave = solidStrip(kPlainStrip, 0, 128, 256);
    carpet(7).Waved = true; // at x 128: frame 1, which the wave strip lacks
    row_.Draw();
    for (int x = 0; x < 1280; x += 5)
        ASSERT_EQ(canvas_.pixel(x, 500), kBackground) << x;
}

TEST_F(CarpetRowTest, LoadsNinePlainAndNineWaveFramesChosenByTheDrawWithBlackTransparent) {
    testing_support::ScopedWorkDir dir;
    constexpr Pixel kCarpet1 = 0xFF803010, kCarpet2 = 0xFF108030, kCarpet3 = 0xFF301080;
    writePicture("carpet1.png", kCarpet1, 128, 256);
    writePicture("carpet2.png", kCarpet2, 128, 256);
    writePicture("carpet3.png", kCarpet3, 128, 256);

    clock_.ticks = 123457;
    Randomize();
    std::vector<int> draws;
    // Foretells the loader's nine picks. The loader must seed again at this same tick count, since
    // these draws have already used up the start of the sequence.
    for (int k = 0; k < 9; ++k)
        draws.push_back(Random(3));
    // Both pictures must turn up among the wave frames, or a loader that ignored the draw could
    // pass.
    ASSERT_NE(std::count(draws.begin(), draws.end(), 0), 0) << "pick another tick count for this test";
    ASSERT_NE(std::count(draws.begin(), draws.end(), 0), 9) << "pick another tick count for this test";

    row_.LoadCarpetsImages();
    for (const TImageList* strip : {row_.CarperImageWave.get(), row_.CarperImageNonWave.get()}) {
        ASSERT_EQ(strip->Count(), 9);
        EXPECT_EQ(strip->Width(), 128);
        EXPECT_EQ(strip->Height(), 256);
    }
    for (int k = 0; k < 9; ++k) {
        SCOPED_TRACE(k);
        const TBitmap& wave = *row_.CarperImageWave->frame(k);
        const TBitmap& plain = *row_.CarperImageNonWave->frame(k);
        EXPECT_EQ(wave.pixel(10, 10), draws[k] == 0 ? kCarpet1 : kCarpet3);
        EXPECT_EQ(plain.pixel(127, 255), kCarpet2);
        for (const TBitmap* frame : {&wave, &plain}) {
            // Black alone loses its alpha; the opaque blue and half-transparent red markers beside
            // it must come through unchanged.
            EXPECT_EQ(alphaOf(frame->pixel(0, 0)), 0);
            EXPECT_EQ(frame->pixel(1, 0), kOpaqueBlue);
            EXPECT_EQ(frame->pixel(2, 0), kHalfRed);
        }
    }
}

TEST_F(CarpetRowTest, MissingPictureRaisesNamingTheFileAndKeepsEarlierFrames) {
    testing_support::ScopedWorkDir dir;
    writePicture("carpet1.png", 0xFF803010, 128, 256);
    // Carpets 1 and 3 both exist, so the first wave frame loads whichever one the draw picks.
    writePicture("carpet3.png", 0xFF301080, 128, 256);
    try {
        row_.LoadCarpetsImages();
        FAIL() << "no error";
    } catch (const EPlatformError& e) {
        EXPECT_NE(std::string(e.what()).find("carpet2.png"), std::string::npos) << e.what();
    }
    // Each round adds the wave frame before the plain one, so the failure in the first round
    // leaves one wave frame and no plain frame. Both strips must exist by then and outlive the
    // exception.
    EXPECT_EQ(row_.CarperImageWave->Count(), 1);
    EXPECT_EQ(row_.CarperImageNonWave->Count(), 0);
}

TEST_F(CarpetRowTest, TheGamesOwnPicturesGiveOneFrameEach) {
    if (!haveAssets({"carpet1.png", "carpet2.png", "carpet3.png"}))
        GTEST_SKIP() << "carpet pictures not made yet";
    testing_support::ScopedWorkDir dir;
    for (const char* name : {"carpet1.png", "carpet2.png", "carpet3.png"})
        std::filesystem::copy_file(assetsDir() / name, name);
    // Nine loads go into each strip, so a count of nine means that each picture added a single
    // frame.
    row_.LoadCarpetsImages();
    EXPECT_EQ(row_.CarperImageWave->Count(), 9);
    EXPECT_EQ(row_.CarperImageNonWave->Count(), 9);
}

} // namespace

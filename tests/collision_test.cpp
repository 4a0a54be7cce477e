// The flea's collision test against the wave carpets and the dust.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carpetarray.h"
#include "dust.h"
#include "flea.h"
#include "objects_fixture.h"

using namespace objects_test;

namespace {

const std::string kHit = "bdishch.wav";

// Parks both kinds of obstacle far to the right so that a hit in a test can come only from what
// that test moves near the flea. Tests then place carpets, dust and flea by hand, call Hit, and
// read the result from Hited and from the recorded sounds.
class CollisionTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        // The carpets must exist before the loop below can move them, and the tests index the
        // array directly.
        row_.CarpetCreator();
        for (const auto& carpet : row_.ArrayOfCarpet)
            carpet->RealPosition = 5000.0;
        dust_.X = 5000.0;
        dust_.Y = 540.0;
        // Flea and dust share one height here, so until a test moves them the distance in X alone
        // keeps them apart.
        flea_.Y = 540.0;
    }
    // Counts the hit sound among those recorded since the last clearSounds(), so a test that skips
    // the clearing sees a running total.
    int hitSounds() const {
        int n = 0;
        for (const std::string& s : sounds())
            n += s == kHit ? 1 : 0;
        return n;
    }

    TCarpetsArray row_;
    TDust dust_;
    TFlea flea_;
};

// The span is open at both ends: with the wave at 500 the flea is hit between 430 and 628, so
// 430.001 and 627.999 count while 430 and 628 do not.
TEST_F(CollisionTest, AWaveHitsAWalkingFleaOverItsSpan) {
    struct Case {
        double fleaX;
        bool hit;
    };
    const double r = 500.0;
    const Case cases[] = {
        {r - 70.0, false}, {r - 69.999, true}, {r, true}, {r + 127.999, true}, {r + 128.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fleaX);
        clearSounds();
        // Hit sets the mark but does not take it back, so a true left by the previous case would
        // spoil the next one.
        flea_.Hited = false;
        flea_.X = c.fleaX;
        flea_.Y = 100.0; // height is not compared
        row_.ArrayOfCarpet[4]->RealPosition = r;
        row_.ArrayOfCarpet[4]->Waved = true;
        flea_.Hit(row_, dust_);
        EXPECT_EQ(flea_.Hited, c.hit);
        // Compares the whole list, so a second hit sound or a different sound fails as well.
        EXPECT_EQ(sounds(), c.hit ? std::vector<std::string>{kHit} : std::vector<std::string>{});
    }
}

// The flea at 510 lies well inside the span of a wave at 500, which leaves the Waved flag and the
// three jump flags to decide. The first case has no wave, and the other three set one jump flag
// apiece over a wave.
TEST_F(CollisionTest, APlainCarpetOrAFleaInTheAirIsNeverHitByTheCarpets) {
    struct Case {
        bool waved, jump, forward, back;
    };
    const Case cases[] = {{false, false, false, false},
                          {true, true, false, false},
                          {true, false, true, false},
                          {true, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.waved << c.jump << c.forward << c.back);
        row_.ArrayOfCarpet[0]->RealPosition = 500.0;
        row_.ArrayOfCarpet[0]->Waved = c.waved;
        flea_.X = 510.0;
        flea_.Jump = c.jump;
        flea_.JumpForward = c.forward;
        flea_.JumpBack = c.back;
        flea_.Hit(row_, dust_);
        EXPECT_FALSE(flea_.Hited);
        EXPECT_TRUE(sounds().empty());
    }
}

TEST_F(CollisionTest, EveryWaveFoundAndTheDustEachStartTheSound) {
    // Two neighbouring waves both reach the flea, and the dust touches it: three sounds.
    row_.ArrayOfCarpet[2]->RealPosition = 500.0;
    row_.ArrayOfCarpet[2]->Waved = true;
    row_.ArrayOfCarpet[3]->RealPosition = 372.0;
    row_.ArrayOfCarpet[3]->Waved = true;
    // Waves at 500 and 372 reach over 430..628 and 302..500, so 440 is inside both. The dust at
    // 500 is 60 away, within its reach of 128.
    flea_.X = 440.0;
    dust_.X = 500.0;
    flea_.Hit(row_, dust_);
    EXPECT_TRUE(flea_.Hited);
    EXPECT_EQ(hitSounds(), 3);

    // One wave and the dust: two sounds.
    clearSounds();
    row_.ArrayOfCarpet[3]->Waved = false;
    // Hited is still true from the first call, and the sounds start again regardless: they do not
    // depend on the mark being new.
    flea_.Hit(row_, dust_);
    EXPECT_EQ(hitSounds(), 2);
}

// A hit needs both distances to be at most 128, the limit included, unlike the open ends of a
// wave's span. So (128, -128), where only corners meet, hits, and (128, 128.001) misses through
// its height alone.
TEST_F(CollisionTest, DustHitsWhenTheClosedBoxesTouchOnTheGroundOrInTheAir) {
    struct Case {
        double dx, dy;
        bool hit;
    };
    const Case cases[] = {
        {0.0, 0.0, true},       {128.0, 0.0, true},    {-128.0, 0.0, true},    {0.0, 128.0, true},
        {0.0, -128.0, true},    {128.0, -128.0, true}, {-128.0, 128.0, true},  {128.001, 0.0, false},
        {-128.001, 0.0, false}, {0.0, 128.001, false}, {0.0, -128.001, false}, {128.0, 128.001, false},
    };
    for (const bool airborne : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy << (airborne ? " in the air" : ""));
            clearSounds();
            flea_.Hited = false;
            flea_.X = 400.0;
            flea_.Y = 300.0;
            // A jump flag rules out the carpets but must make no difference to the dust, so the
            // same table runs with and without it.
            flea_.JumpForward = airborne;
            dust_.X = 400.0 + c.dx;
            dust_.Y = 300.0 + c.dy;
            flea_.Hit(row_, dust_);
            EXPECT_EQ(flea_.Hited, c.hit);
            EXPECT_EQ(hitSounds(), c.hit ? 1 : 0);
        }
    }
}

// The parked dust stands at 1024, and 1024 - 896 = 128, so a flea held at the right wall just
// touches it, while at 895 the gap is 129. With the dust at height 150 the flea must be at 278 or
// higher up to be reached.
TEST_F(CollisionTest, TheWaitingDustCountsAtItsWaitingPlace) {
    struct Case {
        double dustY, fleaX, fleaY;
        bool hit;
    };
    const Case cases[] = {
        {540.0, 896.0, 540.0, true}, // before the first flight: the flea at the wall is hit
        {540.0, 895.0, 540.0, false}, {540.0, 1152.0, 668.0, true}, {540.0, 896.0, 411.0, false},
        {150.0, 896.0, 540.0, false}, // after a flight the dust waits high above the ground line
        {150.0, 896.0, 278.0, true},  {150.0, 896.0, 278.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dustY << ": " << c.fleaX << ", " << c.fleaY);
        flea_.Hited = false;
        dust_.X = 1024.0;
        dust_.Y = c.dustY;
        // Respawned is false while the dust waits, and the hit has to count all the same.
        dust_.Respawned = false;
        flea_.X = c.fleaX;
        flea_.Y = c.fleaY;
        flea_.Hit(row_, dust_);
        EXPECT_EQ(flea_.Hited, c.hit);
    }
}

// The wave at -100 spans -170..28, which holds the flea at -90. Dead does not stop the test from
// finding the hit.
TEST_F(CollisionTest, ADeadFleaIsHitEveryTimeAndTheMarkIsNeverCleared) {
    row_.ArrayOfCarpet[5]->RealPosition = -100.0;
    row_.ArrayOfCarpet[5]->Waved = true;
    flea_.X = -90.0;
    flea_.Dead = true;
    for (int call = 1; call <= 3; ++call) {
        // Resetting the mark shows that the call sets it anew; the sounds are left to add up,
        // hence one more per call.
        flea_.Hited = false;
        flea_.Hit(row_, dust_);
        EXPECT_TRUE(flea_.Hited);
        EXPECT_EQ(hitSounds(), call);
    }

    row_.ArrayOfCarpet[5]->Waved = false;
    // Nothing touches the flea now, yet the mark from the third call stays. Whoever needs a fresh
    // answer has to clear Hited before calling Hit.
    flea_.Hit(row_, dust_);
    EXPECT_TRUE(flea_.Hited);
    EXPECT_EQ(hitSounds(), 3);
}

} // namespace

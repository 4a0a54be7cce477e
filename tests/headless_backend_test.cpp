// The headless backend: what tests of the window layer and the game rely on it to record.
#include <gtest/gtest.h>

#include "headless_backend.h"
#include "present_whole.h"
#include "rtl.h"
#include "virtual_keys.h"

using platform::alphaOf;

using platform::Event;
using platform::EventKind;
using platform::HeadlessBackend;

namespace {

TEST(HeadlessBackendTest, WindowsAreRecordedAndMaximisedOnesFillTheUsableScreen) {
    HeadlessBackend b;
    b.setUsableScreenBounds({0, 24, 1366, 744});
    const auto play = b.createWindow("Play", {10, 20, 1024, 668}, true);
    const auto title = b.createWindow("Title", {0, 0, 300, 200}, true);
    EXPECT_NE(play, title);
    EXPECT_FALSE(b.window(play)->shown);
    b.showWindow(title, true);
    EXPECT_TRUE(b.window(title)->shown);
    // The shown window takes the usable area in place of its own 300 x 200, including the top at
    // 24.
    EXPECT_EQ(b.windowBounds(title).width, 1366);
    EXPECT_EQ(b.windowBounds(title).top, 24);
    b.setWindowBounds(play, {1, 2, 3, 4});
    EXPECT_EQ(b.windowBounds(play).height, 4);

    presentWhole(b, play, TBitmap(3, 4, 0xFF112233));
    presentWhole(b, play, TBitmap(3, 4, 0xFF445566));
    // Both frames are counted but only the last is kept. A window that was never given a frame has
    // an empty one, of width 0.
    EXPECT_EQ(b.presentCount(play), 2);
    EXPECT_EQ(b.lastFrame(play).pixel(2, 3), 0xFF445566u);
    EXPECT_EQ(b.lastFrame(title).Width(), 0);

    b.destroyWindow(play);
    // A frame for a destroyed window is not counted, so the count stays at 2, while the window's
    // record can still be read.
    presentWhole(b, play, TBitmap(1, 1));
    EXPECT_EQ(b.presentCount(play), 2);
    EXPECT_TRUE(b.window(play)->destroyed);
    EXPECT_EQ(b.window(99), nullptr);
}

TEST(HeadlessBackendTest, EventsComeInOrderThenTimeoutsMoveAScriptedClock) {
    HeadlessBackend b;
    Event e;
    EXPECT_FALSE(b.waitEvent(e, -1)); // no clock, nothing queued: never blocks

    rtl::ScriptedClock clock;
    rtl::setClockSource(&clock);
    b.pushEvent({EventKind::KeyDown, 1, VK_UP});
    b.pushEvent({EventKind::CloseRequested, 1});
    ASSERT_TRUE(b.waitEvent(e, 100));
    EXPECT_EQ(e.key, VK_UP);
    ASSERT_TRUE(b.waitEvent(e, 100));
    EXPECT_EQ(e.kind, EventKind::CloseRequested);
    EXPECT_DOUBLE_EQ(clock.monoMs, 0.0); // events do not move the clock
    // Only the 16 ms timeout moves the clock; the waits of 0 and -1 add nothing, so it ends at 16.
    EXPECT_FALSE(b.waitEvent(e, 16));
    EXPECT_FALSE(b.waitEvent(e, 0));
    EXPECT_FALSE(b.waitEvent(e, -1));
    EXPECT_DOUBLE_EQ(clock.monoMs, 16.0);
    // The clock is a local variable, so it must be uninstalled before the test returns.
    rtl::setClockSource(nullptr);
}

TEST(HeadlessBackendTest, FakeTextHasFixedCellsAndIsVisible) {
    HeadlessBackend b;
    const platform::FontSpec font{"Elephant", 40, false};
    const auto m = b.measureText("Loser", font);
    EXPECT_EQ(m.width, 5 * 22);
    EXPECT_EQ(m.height, 46);
    // Six Cyrillic letters take 12 bytes in UTF-8; counting bytes would give 264 instead of 132.
    EXPECT_EQ(b.measureText("Шерсть", font).width, 6 * 22); // code points, not bytes
    const TBitmap text = b.renderText("Ab", font, 0x000000FF);
    EXPECT_EQ(text.Width(), 44);
    // The colour has red in its lowest byte, while a pixel has alpha on top and then red, so
    // 0x000000FF becomes 0xFFFF0000.
    EXPECT_EQ(text.pixel(0, 0), 0xFFFF0000u);
    // Cells are 22 wide, so column 21 is the last of the first cell.
    EXPECT_EQ(alphaOf(text.pixel(21, 0)), 0); // the gap between cells
    EXPECT_EQ(b.renderText("", font, 0).Width(), 0);
}

TEST(HeadlessBackendTest, ErrorsAreRecordedAndAnswered) {
    HeadlessBackend b;
    // Going on is the answer until a test sets another. Both errors are recorded, whichever answer
    // was given.
    EXPECT_EQ(b.showError("Pellorin", "cannot load picture \"x.png\"").kind, platform::ErrorAnswer::GoOn);
    b.setErrorAnswer(false);
    EXPECT_EQ(b.showError("Pellorin", "again").kind, platform::ErrorAnswer::End);
    ASSERT_EQ(b.errors().size(), 2u);
    EXPECT_EQ(b.errors()[0].second, "cannot load picture \"x.png\"");
}

} // namespace

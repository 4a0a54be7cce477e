// Blending, clipping, scaling and change notices of TBitmap and TCanvas.
#include <algorithm>
#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bitmap.h"
#include "canvas.h"

using platform::PixelRun;
using platform::pixelRuns;

namespace {

// A graphic whose every pixel is different, so a misplaced copy shows.
TBitmap numbered(int w, int h, std::uint8_t alpha = 255) {
    TBitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, (Pixel(alpha) << 24) | Pixel(0x10000 * (y + 1) + 0x100 * (x + 1) + 0x42));
    b.updateOpacity();
    return b;
}

struct BlendCase {
    Pixel src, dst, expected;
};

// Names the case in test listings: "src over dst".
void PrintTo(const BlendCase& c, std::ostream* os) {
    *os << std::hex << c.src << " over " << c.dst;
}

class BlendTest : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BlendTest, SourceOverWithRounding) {
    const BlendCase c = GetParam();
    TBitmap target(1, 1, c.dst);
    TBitmap graphic(1, 1, c.src);
    target.Canvas()->Draw(0, 0, graphic);
    EXPECT_EQ(target.pixel(0, 0), c.expected) << std::hex << c.src << " over " << c.dst;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BlendTest,
    ::testing::Values(BlendCase{0xFF112233, 0xFF445566, 0xFF112233},   // opaque replaces
                      BlendCase{0x00112233, 0xFF445566, 0xFF445566},   // transparent leaves
                      BlendCase{0x80FF0000, 0xFF0000FF, 0xFF80007F},   // half over opaque
                      BlendCase{0x80FF0000, 0x00000000, 0x80FF0000},   // half over nothing keeps colour
                      BlendCase{0x80FF0000, 0x800000FF, 0xC0AA0055},   // half over half
                      BlendCase{0x01FFFFFF, 0xFF000000, 0xFF010101},   // faint
                      BlendCase{0xFEFFFFFF, 0xFF000000, 0xFFFEFEFE},   // nearly opaque
                      BlendCase{0x00FFFFFF, 0x00000000, 0x00000000})); // nothing over nothing

// A long row is blended several pixels at a time where it can: every source alpha over an
// opaque scene, and a scene that turns translucent part-way, must come out exactly as the same
// pixels drawn one by one.
TEST(BitmapTest, RowsBlendExactlyAsSinglePixels) {
    for (const bool translucentPart : {false, true}) {
        const int w = 256 * 3 + 3; // every alpha with three colours, and a ragged end
        TBitmap graphic(w, 1), row(w, 1), single(w, 1);
        for (int x = 0; x < w; ++x) {
            const Pixel a = Pixel(x % 256), c = Pixel(x * 2654435761u) & 0xFFFFFFu;
            graphic.setPixel(x, 0, (a << 24) | c);
            Pixel d = 0xFF000000u | (Pixel(x * 40503u + 7) & 0xFFFFFFu);
            if (translucentPart && x > w / 2 && x % 5 != 0) d = (d & 0xFFFFFFu) | 0x80000000u;
            row.setPixel(x, 0, d);
            single.setPixel(x, 0, d);
        }
        graphic.updateOpacity();
        row.Canvas()->Draw(0, 0, graphic);
        for (int x = 0; x < w; ++x) {
            TBitmap one(1, 1, graphic.pixel(x, 0));
            single.Canvas()->Draw(x, 0, one);
        }
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(row.pixel(x, 0), single.pixel(x, 0))
                << "column " << x << (translucentPart ? " (translucent part)" : "");
    }
}

TEST(BitmapTest, OpacityMarkFollowsPixelsSoTheCopyPathIsSafe) {
    TBitmap graphic(2, 1, 0xFF00FF00);
    EXPECT_TRUE(graphic.isOpaque());
    graphic.setPixel(1, 0, 0x00000000);
    EXPECT_FALSE(graphic.isOpaque());
    TBitmap target(2, 1, 0xFF0000FF);
    target.Canvas()->Draw(0, 0, graphic);
    EXPECT_EQ(target.pixel(0, 0), 0xFF00FF00u);
    EXPECT_EQ(target.pixel(1, 0), 0xFF0000FFu);
}

TEST(BitmapTest, DrawClipsAtEveryEdge) {
    struct {
        int x, y;
    } const places[] = {{-2, 3}, {8, 3},  {3, -2}, {3, 8},  {-3, -3}, {9, 9},       {0, 0},
                        {6, 6},  {-4, 0}, {10, 0}, {0, -4}, {0, 10},  {INT_MIN, 0}, {INT_MAX, INT_MAX}};
    const TBitmap graphic = numbered(4, 4);
    for (const auto& p : places) {
        const Pixel background = 0xFF000000;
        TBitmap target(10, 10, background);
        target.Canvas()->Draw(p.x, p.y, graphic);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                const long long gx = (long long)x - p.x, gy = (long long)y - p.y;
                const bool inside = gx >= 0 && gx < 4 && gy >= 0 && gy < 4;
                const Pixel want = inside ? graphic.pixel(int(gx), int(gy)) : background;
                ASSERT_EQ(target.pixel(x, y), want)
                    << "at " << p.x << "," << p.y << " pixel " << x << "," << y;
            }
    }
}

TEST(BitmapTest, TranslucentDrawClipsLikeOpaque) {
    const TBitmap graphic = numbered(4, 4, 0x80);
    TBitmap clipped(3, 3, 0xFF000000), full(8, 8, 0xFF000000);
    clipped.Canvas()->Draw(-2, -1, graphic);
    full.Canvas()->Draw(0, 0, graphic);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(clipped.pixel(x, y), full.pixel(x + 2, y + 1));
    EXPECT_EQ(clipped.pixel(2, 0), 0xFF000000u);
}

TEST(BitmapTest, StretchDrawScalesNearestNeighbour) {
    const TBitmap graphic = numbered(2, 2);
    TBitmap target(4, 4, 0xFF000000);
    target.Canvas()->StretchDraw({0, 0, 4, 4}, graphic);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(target.pixel(x, y), graphic.pixel(x / 2, y / 2));

    TBitmap small(1, 1, 0xFF000000);
    small.Canvas()->StretchDraw({0, 0, 1, 1}, numbered(3, 3));
    EXPECT_EQ(small.pixel(0, 0), numbered(3, 3).pixel(1, 1)); // the middle, not a corner
}

TEST(BitmapTest, StretchDrawOfNothingOrIntoNothingLeavesTarget) {
    const TRect rects[] = {{0, 0, 0, 0},
                           {2, 2, 2, 5},
                           {3, 3, 1, 1},
                           {-5, -5, -1, -1},
                           {6, 0, 9, 3},
                           {INT_MAX, 0, INT_MIN, 6},
                           {INT_MIN, 0, INT_MIN + 6, 6}};
    for (const TRect& r : rects) {
        TBitmap target(6, 6, 0xFF123456);
        target.Canvas()->StretchDraw(r, numbered(2, 2));
        for (int i = 0; i < 36; ++i)
            ASSERT_EQ(target.data()[i], 0xFF123456u);
    }
    TBitmap target(6, 6, 0xFF123456);
    target.Canvas()->StretchDraw({0, 0, 6, 6}, TBitmap());
    EXPECT_EQ(target.pixel(3, 3), 0xFF123456u);
}

TEST(BitmapTest, StretchDrawClippedMatchesTheVisiblePartOfTheWhole) {
    const TBitmap graphic = numbered(3, 5, 0xC0);
    TBitmap whole(12, 12, 0xFF000000), clipped(5, 5, 0xFF000000);
    whole.Canvas()->StretchDraw({0, 0, 12, 12}, graphic);
    clipped.Canvas()->StretchDraw({-4, -6, 8, 6}, graphic);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(clipped.pixel(x, y), whole.pixel(x + 4, y + 6));
}

TEST(BitmapTest, FillRectIsOpaqueAndClipped) {
    TBitmap target(4, 4, 0x00000000);
    target.Canvas()->FillRect({-1, 2, 2, 9}, 0x00FF0000); // TColor pure blue
    EXPECT_EQ(target.pixel(0, 3), 0xFF0000FFu);
    EXPECT_EQ(target.pixel(1, 2), 0xFF0000FFu);
    EXPECT_EQ(target.pixel(2, 2), 0u);
    EXPECT_EQ(target.pixel(0, 1), 0u);
    target.Canvas()->FillRect({3, 3, 1, 1}, 0x000000FF); // inverted: nothing
    EXPECT_EQ(target.pixel(2, 2), 0u);
    target.Canvas()->FillRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 0x0000FF00); // the widest rect
    EXPECT_EQ(target.pixel(3, 0), 0xFF00FF00u);
}

TEST(BitmapTest, SizeAndCanvasIdentity) {
    TBitmap b(-3, 5);
    EXPECT_EQ(b.Width(), 0);
    EXPECT_EQ(b.Height(), 5);
    TCanvas* canvas = b.Canvas();
    EXPECT_EQ(b.Canvas(), canvas);
    b.SetSize(3, 2, 0xFF010203);
    EXPECT_EQ(b.Canvas(), canvas);
    EXPECT_EQ(b.pixel(2, 1), 0xFF010203u);

    TBitmap copy(b);
    EXPECT_NE(copy.Canvas(), canvas);
    EXPECT_EQ(&copy.Canvas()->bitmap(), &copy);
    TBitmap moved(std::move(copy));
    EXPECT_EQ(&moved.Canvas()->bitmap(), &moved);
    EXPECT_EQ(moved.pixel(0, 0), 0xFF010203u);
}

TEST(BitmapTest, ChangeNoticesOutsideAndInsideUpdates) {
    TBitmap b(4, 4, 0xFF000000);
    int notices = 0;
    b.OnChange = [&] { ++notices; };
    const TBitmap dot(1, 1, 0xFFFFFFFF);

    b.Canvas()->Draw(0, 0, dot);
    b.Canvas()->FillRect({0, 0, 1, 1}, 0);
    b.Canvas()->StretchDraw({0, 0, 2, 2}, dot);
    b.Canvas()->Draw(100, 100, dot); // clipped away, still a drawing call
    EXPECT_EQ(notices, 4);

    notices = 0;
    b.BeginUpdate(true);
    b.BeginUpdate(true);
    b.Canvas()->Draw(0, 0, dot);
    b.EndUpdate(false);
    EXPECT_EQ(notices, 0);
    b.Canvas()->Draw(0, 0, dot);
    b.EndUpdate(false);
    EXPECT_EQ(notices, 1);

    b.BeginUpdate(true); // ending an update always sends its one notice
    b.EndUpdate(false);
    EXPECT_EQ(notices, 2);
    b.EndUpdate(false); // unmatched: ignored
    EXPECT_EQ(notices, 2);
}

// An opaque picture in which every pixel differs from its neighbours.
TBitmap gradient(int width, int height) {
    TBitmap picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, 0xFF000000u | Pixel(x * 6 + y * 1000));
    picture.updateOpacity();
    return picture;
}

// Drawing the same background again restores exactly the picture, however the target was
// drawn on or written to in between, and follows a background that changed.
TEST(BitmapTest, ABackgroundDrawnAgainRestoresEverythingDrawnOverIt) {
    TBitmap background = gradient(40, 30);
    ASSERT_TRUE(background.isOpaque());
    TBitmap sprite(10, 10, 0xFFFF0000u), halfSprite(10, 10, 0x80FFFFFFu);
    std::vector<PixelRun> runs{{0, 2, 8, true}, {5, 0, 10, false}};
    TBitmap target(40, 30);
    TCanvas& canvas = *target.Canvas();
    auto restoredExactly = [&](const char* what) {
        canvas.Draw(0, 0, background);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(target.pixel(x, y), background.pixel(x, y)) << what << " at " << x << "," << y;
    };
    const std::function<void()> overdraws[] = {
        [&] { canvas.Draw(3, 4, sprite); },
        [&] { canvas.Draw(-5, 25, halfSprite); },
        [&] { canvas.DrawRuns(30, 12, sprite, runs); },
        [&] {
            canvas.FillRect(TRect{5, 5, 9, 29}, 0x00112233);
        },
        [&] {
            canvas.StretchDraw(TRect{20, 0, 40, 8}, sprite);
        },
        [&] { target.setPixel(39, 29, 0xFF00FF00u); },   // a write the canvas did not make
        [&] { target.writableRow(0)[0] = 0xFF0000FFu; }, // likewise
        [&] { background.setPixel(7, 7, 0xFF123456u); }, // the background itself changed
        [&] { canvas.Draw(1, 1, sprite); },
        [&] {
            for (int i = 0; i < 100; ++i)
                canvas.Draw(i % 35, i % 25, sprite);
        }, // many places
    };
    restoredExactly("first");
    for (std::size_t i = 0; i < std::size(overdraws); ++i) {
        overdraws[i]();
        restoredExactly(("after case " + std::to_string(i)).c_str());
    }
    // A larger background drawn again at another place is drawn there whole.
    const TBitmap larger = gradient(50, 40);
    canvas.Draw(0, 0, larger);
    canvas.Draw(3, 4, sprite);
    canvas.Draw(-7, -5, larger);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(target.pixel(x, y), larger.pixel(x + 7, y + 5)) << "moved, at " << x << "," << y;
}

// True when (x, y) lies in one of the rectangles.
bool inAny(const std::vector<TRect>& rects, int x, int y) {
    return std::any_of(rects.begin(), rects.end(), [&](const TRect& r) {
        return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
    });
}

// A target shown only in part: the seen parts are fixed by the test.
struct FixedSeen : TSeenParts {
    std::vector<TRect> parts;
    const std::vector<TRect>* seenParts() override { return &parts; }
};

// Over a background, drawing leaves out what is not seen and draws the rest exactly as
// without the seen parts; without a background (nothing known of the target) it reaches
// everything, and a part that comes into view is drawn at the next drawing call.
TEST(BitmapTest, OverABackgroundDrawingLeavesOutWhatIsNotSeen) {
    const TBitmap background = gradient(12, 10);
    const TBitmap sprite = numbered(6, 6), halfSprite = numbered(6, 6, 0x80);
    TBitmap holed = numbered(6, 6);
    holed.setPixel(2, 2, 0);
    holed.updateOpacity();
    const std::vector<PixelRun> runs = pixelRuns(holed);
    struct Case {
        const char* what;
        std::function<void(TCanvas&)> draw;
    } const cases[] = {
        {"opaque", [&](TCanvas& c) { c.Draw(4, 3, sprite); }},
        {"translucent", [&](TCanvas& c) { c.Draw(4, 5, halfSprite); }},
        {"runs", [&](TCanvas& c) { c.DrawRuns(5, 4, holed, runs); }},
        {"stretched",
         [&](TCanvas& c) {
             c.StretchDraw(TRect{2, 2, 11, 10}, halfSprite);
         }},
        {"filled",
         [&](TCanvas& c) {
             c.FillRect(TRect{3, 1, 10, 10}, 0x00112233);
         }},
    };
    FixedSeen seen;
    const std::vector<TRect> part{{0, 0, 7, 10}, {7, 8, 12, 10}}, whole{{0, 0, 12, 10}};
    for (const Case& c : cases) {
        TBitmap drawnWhole = background;
        c.draw(*drawnWhole.Canvas());
        auto expect = [&](const TBitmap& target, const std::vector<TRect>& reached, const char* when) {
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 12; ++x)
                    ASSERT_EQ(target.pixel(x, y),
                              (inAny(reached, x, y) ? drawnWhole : background).pixel(x, y))
                        << c.what << ", " << when << ", at " << x << "," << y;
        };
        TBitmap target = background; // its pixels, but nothing the canvas drew itself
        TCanvas& canvas = *target.Canvas();
        seen.parts = part;
        canvas.SetSeen(&seen);
        c.draw(canvas);
        expect(target, whole, "no background");
        canvas.Draw(0, 0, background);
        expect(target, {}, "background");
        c.draw(canvas);
        expect(target, part, "over the background");
        canvas.Draw(0, 0, background);
        expect(target, {}, "background again");
        seen.parts = whole; // the rest comes into view
        c.draw(canvas);
        expect(target, whole, "all seen");
    }
}

// The changed areas a bitmap reports hold every pixel that changed: rectangle by rectangle for
// the canvas's own drawing (a background put back included), the whole bitmap for anything else.
TEST(BitmapTest, ChangedAreasHoldEveryChangedPixel) {
    TBitmap background = gradient(40, 30);
    const TBitmap sprite(10, 10, 0xFFFF0000u), halfSprite(10, 10, 0x80FFFFFFu);
    const std::vector<PixelRun> runs{{0, 2, 8, true}, {5, 0, 10, false}};
    TBitmap target(40, 30);
    TCanvas& canvas = *target.Canvas();
    canvas.Draw(0, 0, background);
    struct Case {
        const char* what;
        std::function<void()> change;
        bool whole;
    };
    const Case cases[] = {
        {"sprite", [&] { canvas.Draw(3, 4, sprite); }, false},
        {"clipped translucent sprite", [&] { canvas.Draw(-5, 25, halfSprite); }, false},
        {"runs", [&] { canvas.DrawRuns(30, 12, sprite, runs); }, false},
        {"fill",
         [&] {
             canvas.FillRect(TRect{5, 5, 9, 29}, 0x00112233);
         },
         false},
        {"stretch",
         [&] {
             canvas.StretchDraw(TRect{20, 0, 40, 8}, sprite);
         },
         false},
        {"background put back", [&] { canvas.Draw(0, 0, background); }, false},
        {"two sprites",
         [&] {
             canvas.Draw(0, 0, sprite);
             canvas.Draw(30, 20, sprite);
         },
         false},
        {"background put back again", [&] { canvas.Draw(0, 0, background); }, false},
        {"pixel written", [&] { target.setPixel(39, 29, 0xFF00FF00u); }, true},
        {"row written", [&] { target.writableRow(3)[5] = 0xFF0000FFu; }, true},
        {"whole background", [&] { canvas.Draw(0, 0, background); }, true},
        {"assigned", [&] { target = TBitmap(40, 30, 0xFF00FFFFu); }, true},
        {"many sprites",
         [&] {
             for (int i = 0; i < 100; ++i)
                 canvas.Draw(i % 35, i % 25, halfSprite);
         },
         true},
    };
    for (const Case& c : cases) {
        target.forgetChanges();
        const TBitmap before = target;
        c.change();
        EXPECT_EQ(target.changedWhole(), c.whole) << c.what;
        if (target.changedWhole()) continue;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                if (target.pixel(x, y) == before.pixel(x, y)) continue;
                ASSERT_TRUE(inAny(target.changedAreas(), x, y))
                    << c.what << ": " << x << "," << y << " changed unnoted";
            }
    }
}

// A bitmap over memory of others draws into that memory; a copy, a resize or an assignment
// has pixels of its own and leaves the memory alone.
TEST(BitmapTest, ABitmapOverMemoryDrawsIntoItAndCopiesOwnTheirPixels) {
    std::vector<Pixel> memory(6 * 4, 0xFF000000u);
    TBitmap view = TBitmap::over(memory.data(), 6, 4);
    ASSERT_EQ(view.Width(), 6);
    view.Canvas()->FillRect(TRect{1, 1, 3, 2}, 0x000000FF);
    EXPECT_EQ(memory[1 * 6 + 2], 0xFFFF0000u);
    EXPECT_EQ(memory[0], 0xFF000000u);
    TBitmap copy = view;
    copy.Canvas()->FillRect(TRect{0, 0, 1, 1}, 0x00FF0000);
    EXPECT_EQ(memory[0], 0xFF000000u) << "the copy has pixels of its own";
    EXPECT_EQ(copy.pixel(2, 1), 0xFFFF0000u);
    TBitmap moved = std::move(view);
    moved.Canvas()->FillRect(TRect{5, 3, 6, 4}, 0x0000FF00);
    EXPECT_EQ(memory[3 * 6 + 5], 0xFF00FF00u) << "a moved view still views the memory";
    moved.SetSize(2, 2, 0xFFFFFFFFu);
    EXPECT_EQ(memory[0], 0xFF000000u);
    EXPECT_EQ(TBitmap::over(nullptr, 6, 4).Width(), 0);
}

} // namespace

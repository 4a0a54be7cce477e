// Which parts of a frame are painted again: rectangles merge only where that costs nothing.
#include <gtest/gtest.h>

#include <vector>

#include "region.h"

namespace {

bool operator==(const TRect& a, const TRect& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

struct RegionCase {
    const char* what;
    std::vector<TRect> added;
    std::vector<TRect> kept;
};

TEST(DirtyRegionTest, MergesWhatCostsNoMorePixelsAndKeepsTheRestApart) {
    const RegionCase cases[] = {
        {"nothing", {}, {}},
        {"empty rectangles are no change", {{5, 5, 5, 9}, {3, 3, 8, 2}}, {}},
        {"a row of sprites side by side is one band",
         {{0, 374, 128, 630}, {128, 374, 256, 630}, {256, 374, 384, 630}},
         {{0, 374, 384, 630}}},
        {"a sprite moved by a pixel is one box",
         {{10, 10, 138, 138}, {9, 10, 137, 138}},
         {{9, 10, 138, 138}}},
        {"one inside another", {{0, 0, 100, 100}, {10, 10, 20, 20}}, {{0, 0, 100, 100}}},
        {"far apart", {{0, 0, 10, 10}, {50, 50, 60, 60}}, {{0, 0, 10, 10}, {50, 50, 60, 60}}},
        {"a corner overlap whose box would waste pixels",
         {{0, 0, 100, 100}, {90, 90, 190, 190}},
         {{0, 0, 100, 100}, {90, 90, 190, 190}}},
        {"a merged box takes in what it now meets",
         {{0, 0, 10, 10}, {20, 0, 30, 10}, {10, 0, 20, 10}},
         {{0, 0, 30, 10}}},
    };
    for (const RegionCase& c : cases) {
        DirtyRegion region;
        for (const TRect& r : c.added)
            region.add(r);
        ASSERT_EQ(region.rects().size(), c.kept.size()) << c.what;
        for (std::size_t i = 0; i < c.kept.size(); ++i)
            EXPECT_TRUE(region.rects()[i] == c.kept[i]) << c.what << ", rectangle " << i;
        EXPECT_EQ(region.empty(), c.kept.empty()) << c.what;
    }
}

TEST(DirtyRegionTest, TooManyRectanglesFoldIntoOneBoxAroundThemAll) {
    DirtyRegion region;
    for (int i = 0; i <= int(DirtyRegion::kMostRects); ++i)
        region.add(TRect{i * 20, i * 10, i * 20 + 5, i * 10 + 5});
    ASSERT_EQ(region.rects().size(), 1u);
    const int last = int(DirtyRegion::kMostRects);
    EXPECT_TRUE(region.rects()[0] == (TRect{0, 0, last * 20 + 5, last * 10 + 5}));
    region.clear();
    EXPECT_TRUE(region.empty());
}

} // namespace

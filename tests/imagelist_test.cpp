// Image lists: frames cut per full width, the mask colour, and drawing by index.
#include <gtest/gtest.h>

#include "imagelist.h"

namespace {

constexpr TColor maskBlue = 0x00FF0000; // TColor is 0x00BBGGRR
constexpr TColor maskBlack = 0;

// Column x of the strip has red = x mod 256, green = x / 256, so each frame's origin shows.
TBitmap strip(int w, int h) {
    TBitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, 0xFF000040u | Pixel(x % 256) << 16 | Pixel(x / 256) << 8);
    return b;
}

TImageList list128() {
    TImageList list;
    list.SetWidth(128);
    list.SetHeight(128);
    return list;
}

TEST(ImageListTest, OneFramePerFullWidthAtLeastOne) {
    struct {
        int width, frames;
    } const cases[] = {{1, 1}, {50, 1}, {128, 1}, {255, 1}, {256, 2}, {300, 2}, {384, 3}};
    for (const auto& c : cases) {
        TImageList list = list128();
        list.AddMasked(strip(8, 8), maskBlack); // something before, to see the first index
        EXPECT_EQ(list.AddMasked(strip(c.width, 128), maskBlack), 1) << c.width;
        EXPECT_EQ(list.Count(), 1 + c.frames) << c.width;
        for (int i = 1; i < list.Count(); ++i) {
            EXPECT_EQ(list.frame(i)->Width(), 128);
            EXPECT_EQ(list.frame(i)->Height(), 128);
            EXPECT_EQ(list.frame(i)->pixel(0, 0), strip(c.width, 1).pixel((i - 1) * 128, 0));
        }
    }
}

TEST(ImageListTest, FramesTakeTheTopRowsAndUncoveredPartsAreTransparent) {
    TImageList list;
    list.SetHeight(256);
    list.SetWidth(128);
    list.AddMasked(strip(100, 300), maskBlack);
    const TBitmap& frame = *list.frame(0);
    EXPECT_EQ(frame.Height(), 256);
    EXPECT_EQ(frame.pixel(99, 255), strip(100, 1).pixel(99, 0));
    EXPECT_EQ(frame.pixel(100, 0), 0u);
    EXPECT_EQ(frame.pixel(127, 255), 0u);

    TImageList short_ = list128();
    short_.AddMasked(strip(128, 10), maskBlack);
    EXPECT_EQ(short_.frame(0)->pixel(5, 9), strip(128, 1).pixel(5, 0));
    EXPECT_EQ(short_.frame(0)->pixel(5, 10), 0u);
}

TEST(ImageListTest, OnlyTheExactMaskColourGoesAndAlphaIsKept) {
    struct {
        TColor mask;
        Pixel in, out;
    } const cases[] = {
        {maskBlue, 0xFF0000FF, 0x00000000},  // pure blue
        {maskBlue, 0x800000FF, 0x00000000},  // pure blue, translucent: colour decides
        {maskBlue, 0xFF0000FE, 0xFF0000FE},  // nearly blue
        {maskBlue, 0xFF0100FF, 0xFF0100FF},  //
        {maskBlue, 0xFF000000, 0xFF000000},  // black is not the mask here
        {maskBlue, 0x80123456, 0x80123456},  // own alpha kept
        {maskBlack, 0xFF000000, 0x00000000}, // pure black
        {maskBlack, 0xFF010000, 0xFF010000}, //
        {maskBlack, 0xFF0000FF, 0xFF0000FF}, // blue is not the mask here
        {maskBlack, 0x00FFFFFF, 0x00FFFFFF}, // already transparent stays so
    };
    for (const auto& c : cases) {
        TImageList list = list128();
        list.AddMasked(TBitmap(128, 128, c.in), c.mask);
        EXPECT_EQ(list.frame(0)->pixel(64, 64), c.out) << std::hex << c.mask << " " << c.in;
    }
}

TEST(ImageListTest, DrawBlendsTheFrameAndClips) {
    TBitmap picture(128, 128, 0xFF0000FF); // blue all round: masked away
    for (int y = 10; y < 20; ++y)
        for (int x = 30; x < 40; ++x)
            picture.setPixel(x, y, x < 35 ? 0xFFFF0000 : 0x8000FF00);
    TImageList list = list128();
    list.AddMasked(picture, maskBlue);

    TBitmap canvas(100, 100, 0xFF000000);
    list.Draw(canvas.Canvas(), -32, 5, 0);
    EXPECT_EQ(canvas.pixel(0, 15), 0xFFFF0000u); // column 32 of the frame
    EXPECT_EQ(canvas.pixel(3, 15), 0xFF008000u); // column 35: half green over black
    EXPECT_EQ(canvas.pixel(8, 15), 0xFF000000u); // column 40: transparent
    EXPECT_EQ(canvas.pixel(0, 14), 0xFF000000u); // row 9: transparent
    EXPECT_EQ(canvas.pixel(0, 24), 0xFFFF0000u); // row 19
    EXPECT_EQ(canvas.pixel(0, 25), 0xFF000000u);

    TImageList opaque = list128(); // a frame without transparency takes the copy path
    opaque.AddMasked(strip(128, 128), maskBlue);
    opaque.Draw(canvas.Canvas(), 90, 90, 0);
    EXPECT_EQ(canvas.pixel(99, 99), strip(128, 1).pixel(9, 0));
    EXPECT_EQ(canvas.pixel(89, 89), 0xFF000000u);
}

// A strip that takes the same picture again keeps its frames once; every index still draws
// its own frame, also the masked parts (black here, blue there).
TEST(ImageListTest, EqualFramesAreKeptOnceAndEachIndexDrawsItsOwn) {
    TImageList list = list128();
    const TBitmap a = strip(256, 128), b(128, 128, 0xFF0000FFu);
    list.AddMasked(a, maskBlack); // frames 0, 1
    list.AddMasked(b, maskBlack); // 2
    list.AddMasked(a, maskBlack); // 3, 4: as 0, 1
    list.AddMasked(b, maskBlue);  // 5: b with its colour masked, all transparent
    ASSERT_EQ(list.Count(), 6);
    EXPECT_EQ(list.frame(3), list.frame(0));
    EXPECT_EQ(list.frame(4), list.frame(1));
    EXPECT_NE(list.frame(5), list.frame(2));
    const Pixel expected[] = {a.pixel(0, 0), a.pixel(128, 0), 0xFF0000FFu,
                              a.pixel(0, 0), a.pixel(128, 0), 0xFF101010u};
    for (int i = 0; i < 6; ++i) {
        TBitmap canvas(4, 4, 0xFF101010u);
        list.Draw(canvas.Canvas(), 0, 0, i);
        EXPECT_EQ(canvas.pixel(0, 0), expected[i]) << "frame " << i;
    }
}

TEST(ImageListTest, IndexOutsideTheListDrawsNothing) {
    TImageList list = list128();
    list.AddMasked(TBitmap(128, 128, 0xFFFFFFFF), maskBlack);
    TBitmap canvas(10, 10, 0xFF000000);
    int notices = 0;
    canvas.OnChange = [&] { ++notices; };
    for (int index : {-1, 1, 2, 1000}) {
        list.Draw(canvas.Canvas(), 0, 0, index);
        EXPECT_EQ(list.frame(index), nullptr);
    }
    TImageList empty = list128();
    empty.Draw(canvas.Canvas(), 0, 0, 0);
    list.Draw(nullptr, 0, 0, 0);
    EXPECT_EQ(canvas.pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(notices, 0);
    list.Draw(canvas.Canvas(), 0, 0, 0, false); // the disabled look is not used: normal drawing
    EXPECT_EQ(canvas.pixel(0, 0), 0xFFFFFFFFu);
}

} // namespace

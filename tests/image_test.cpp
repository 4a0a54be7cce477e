// TImage: stretched or not, alpha honoured or not, the kept scaled picture, and its canvas.
#include <string>

#include "frame_check.h"
#include "image.h"
#include "panel.h"
#include "png_fixture.h"
#include "window_fixture.h"

using platform::pixelFromColor;

using namespace window_test;

namespace {

constexpr Pixel kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00;
constexpr Pixel kHalfGreen = 0x8000FF00, kClearBlue = 0x000000FF;

// 2 x 2: red, half-transparent green / fully transparent blue, blue.
TBitmap quadrants() {
    TBitmap b(2, 2);
    b.setPixel(0, 0, kRed);
    b.setPixel(1, 0, kHalfGreen);
    b.setPixel(0, 1, kClearBlue);
    b.setPixel(1, 1, kBlue);
    return b;
}

class ImageTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        form = makeForm(40, 30);
        image = makeOwned<TImage>(form, form);
        image->SetBounds(10, 10, 8, 4);
    }
    TPlainForm* form = nullptr;
    TImage* image = nullptr;
};

const Pixel kForm = pixelFromColor(kFormColor);
// Stands for "the green half-blended over the form colour".
constexpr Pixel kBlend = 1;

TEST_F(ImageTest, ShowsThePictureAtItsSizeOrStretchedWithOrWithoutAlpha) {
    struct Case {
        bool stretch, transparent;
        Pixel topLeft, topRight, bottomLeft, bottomRight, beyondPicture;
    };
    // Corners of the picture as drawn: at (10,10), (11,10), (10,11), (11,11) unstretched, or the
    // four 4 x 2 quarters of the 8 x 4 control stretched; beyondPicture at (16, 10).
    const Case cases[] = {
        {false, true, kRed, kBlend, kForm, kBlue, kForm},
        {false, false, kRed, kGreen, kBlue, kBlue, kForm},
        {true, true, kRed, kBlend, kForm, kBlue, kBlend},
        {true, false, kRed, kGreen, kBlue, kBlue, kGreen},
    };
    image->Picture().Assign(quadrants());
    for (const Case& c : cases) {
        image->SetStretch(c.stretch);
        image->SetTransparent(c.transparent);
        const int right = c.stretch ? 17 : 11, bottom = c.stretch ? 13 : 11;
        const auto check = [&](int x, int y, Pixel expected) {
            const Pixel got = shown(*form, x, y);
            if (expected != kBlend) {
                EXPECT_EQ(got, expected)
                    << "stretch " << c.stretch << " transparent " << c.transparent << " at " << x << "," << y;
                return;
            }
            const Pixel green = (got >> 8) & 0xFFu;
            EXPECT_GT(green, (kForm >> 8) & 0xFFu) << x << "," << y;
            EXPECT_LT(green, 0xFFu) << x << "," << y;
            EXPECT_EQ(got >> 24, 0xFFu);
        };
        check(10, 10, c.topLeft);
        check(right, 10, c.topRight);
        check(10, bottom, c.bottomLeft);
        check(right, bottom, c.bottomRight);
        check(16, 10, c.beyondPicture);
    }
}

TEST_F(ImageTest, PaintsNothingWithoutAPictureAndNothingBeyondItsOwnRectangle) {
    EXPECT_EQ(shown(*form, 10, 10), kForm);
    image->Picture().Assign(solid(30, 30, kRed)); // larger than the 8 x 4 control
    EXPECT_EQ(shown(*form, 17, 13), kRed);
    EXPECT_EQ(shown(*form, 18, 10), kForm);
    EXPECT_EQ(shown(*form, 10, 14), kForm);
    EXPECT_EQ(shown(*form, 9, 10), kForm);
}

TEST_F(ImageTest, KeepsTheStretchedPictureUntilThePictureOrTheSizeChanges) {
    image->SetStretch(true);
    image->Picture().Assign(quadrants());
    form->compose();
    form->compose();
    EXPECT_EQ(image->rescaleCount(), 1);
    image->SetWidth(20);
    form->compose();
    form->compose();
    EXPECT_EQ(image->rescaleCount(), 2);
    image->SetLeft(0); // a move is no new size
    form->compose();
    EXPECT_EQ(image->rescaleCount(), 2);
    image->Picture().Assign(solid(3, 3, kBlue));
    EXPECT_EQ(shown(*form, 5, 12), kBlue);
    EXPECT_EQ(image->rescaleCount(), 3);
    image->SetVisible(false);
    image->SetWidth(25);
    form->compose();
    EXPECT_EQ(image->rescaleCount(), 3); // hidden: not painted, not scaled
}

TEST_F(ImageTest, TheFirstCanvasRequestMakesABlankBitmapOfTheImagesSizeShownBlack) {
    TCanvas* canvas = image->Canvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas, image->Canvas());
    EXPECT_EQ(&canvas->bitmap(), image->Picture().Bitmap());
    EXPECT_EQ(canvas->bitmap().Width(), 8);
    EXPECT_EQ(canvas->bitmap().Height(), 4);
    EXPECT_EQ(canvas->bitmap().pixel(7, 3), 0u);
    EXPECT_EQ(shown(*form, 17, 13), 0xFF000000u);
}

TEST_F(ImageTest, DrawingOnTheCanvasRepaintsOncePerUpdate) {
    form->Show();
    TCanvas* canvas = image->Canvas();
    form->repaintIfNeeded();
    const int start = backend->presentCount(form->window());

    canvas->FillRect(TRect{0, 0, 8, 4}, 0x000000FF); // red
    form->repaintIfNeeded();
    EXPECT_EQ(backend->presentCount(form->window()), start + 1);
    EXPECT_EQ(form->frame().pixel(12, 12), kRed);

    TBitmap& bitmap = canvas->bitmap();
    bitmap.BeginUpdate(true);
    canvas->FillRect(TRect{0, 0, 8, 4}, 0x0000FF00);
    canvas->FillRect(TRect{0, 0, 4, 4}, 0x00FF0000);
    form->repaintIfNeeded();
    EXPECT_EQ(backend->presentCount(form->window()), start + 1); // the frame is not done yet
    bitmap.EndUpdate(false);
    form->repaintIfNeeded();
    form->repaintIfNeeded();
    EXPECT_EQ(backend->presentCount(form->window()), start + 2);
    EXPECT_EQ(form->frame().pixel(10, 10), kBlue);
    EXPECT_EQ(form->frame().pixel(15, 10), kGreen);
}

TEST_F(ImageTest, LoadingAPictureRepaintsAShownForm) {
    form->Show();
    form->repaintIfNeeded();
    const int start = backend->presentCount(form->window());
    const auto png = testing_support::encodePng(solid(8, 4, kGreen));
    image->Picture().LoadFromMemory(png.data(), png.size(), "green.png");
    form->repaintIfNeeded();
    EXPECT_EQ(backend->presentCount(form->window()), start + 1);
    EXPECT_EQ(form->frame().pixel(12, 12), kGreen);
}

// Drawing on an image puts only the drawn part on the screen, whether the form composes a
// frame of its own or in the window's memory; new window memory gets the whole frame.
TEST_F(ImageTest, DrawingShowsOnlyTheDrawnPartAndNewWindowMemoryGetsAll) {
    for (const bool windowMemory : {false, true}) {
        backend->offerFrameMemory(windowMemory);
        form->Show();
        TCanvas* canvas = image->Canvas();
        canvas->FillRect(TRect{0, 0, 8, 4}, 0x000000FF);
        form->repaintIfNeeded();
        canvas->FillRect(TRect{2, 1, 4, 3}, 0x0000FF00);
        form->repaintIfNeeded();
        const auto* window = backend->window(form->window());
        ASSERT_EQ(window->lastAreas.size(), 1u) << windowMemory;
        EXPECT_EQ(window->lastAreas[0].left, 12);
        EXPECT_EQ(window->lastAreas[0].top, 11);
        EXPECT_EQ(window->lastAreas[0].width, 2);
        EXPECT_EQ(window->lastAreas[0].height, 2);
        EXPECT_EQ(window->lastFrame.pixel(12, 11), kGreen);
        EXPECT_EQ(window->lastFrame.pixel(11, 11), kRed);
        EXPECT_EQ(window->lastFrame.pixel(0, 0), kForm);
        if (windowMemory) {
            backend->renewFrameMemory(form->window());
            canvas->FillRect(TRect{0, 0, 1, 1}, 0x00FF0000);
            form->repaintIfNeeded();
            EXPECT_EQ(window->lastFrame.pixel(0, 0), kForm) << "the whole frame went to the new memory";
            EXPECT_EQ(window->lastFrame.pixel(10, 10), kBlue);
            EXPECT_EQ(window->lastFrame.pixel(12, 11), kGreen);
            // Memory taken away again: the form's own frame, not kept meanwhile, is made whole.
            backend->offerFrameMemory(false);
            canvas->FillRect(TRect{1, 1, 2, 2}, 0x0000FF00);
            form->repaintIfNeeded();
            const TBitmap kept = form->frame();
            EXPECT_TRUE(showsTheWholeFrame(*form, kept));
        }
        form->Hide();
    }
}

// The window system may make a window's memory anew at the old address (after a resize) and
// then say the window was exposed or resized: the form cannot tell the memory from its last
// frame, so it paints all of it again, its background picture included.
TEST_F(ImageTest, WindowMemoryMadeAnewInPlaceIsPaintedWhole) {
    backend->offerFrameMemory(true);
    image->SetBounds(0, 0, 40, 30);
    image->SetTransparent(true); // drawn blended: over the whole frame it is the frame's background
    image->Picture().Assign(solid(40, 30, kBlue));
    TImage* sprite = makeOwned<TImage>(form, form);
    sprite->SetBounds(5, 5, 4, 4);
    sprite->SetTransparent(true); // drawn by the frame's canvas too, which so keeps its background
    sprite->Picture().Assign(solid(4, 4, kRed));
    form->Show();
    form->repaintIfNeeded();
    for (const platform::EventKind kind : {platform::EventKind::Exposed, platform::EventKind::Resized}) {
        backend->blankFrameMemory(form->window());
        platform::Event e;
        e.kind = kind;
        e.window = form->window();
        e.width = 40;
        e.height = 30;
        backend->pushEvent(e);
        Application->processOne(0);
        form->repaintIfNeeded();
        const TBitmap shown = backend->window(form->window())->lastFrame;
        ASSERT_EQ(shown.Width(), 40);
        EXPECT_EQ(shown.pixel(20, 20), kBlue) << int(kind);
        EXPECT_EQ(shown.pixel(6, 6), kRed) << int(kind);
    }
}

// What a panel covers of an image beneath it is not painted or shown again when the image
// is drawn on; a hidden panel covers nothing.
TEST_F(ImageTest, DrawingUnderAPanelShowsOnlyWhatThePanelLeavesUncovered) {
    TPanel* panel = makeOwned<TPanel>(form, form);
    panel->SetBounds(14, 0, 26, 30); // over the image's right half
    form->Show();
    TCanvas* canvas = image->Canvas();
    form->repaintIfNeeded();
    for (const bool panelShown : {true, false}) {
        panel->SetVisible(panelShown);
        form->repaintIfNeeded();
        canvas->FillRect(TRect{0, 0, 8, 4}, panelShown ? 0x000000FF : 0x00FF0000);
        form->repaintIfNeeded();
        const auto* window = backend->window(form->window());
        ASSERT_EQ(window->lastAreas.size(), 1u) << panelShown;
        EXPECT_EQ(window->lastAreas[0].left, 10);
        EXPECT_EQ(window->lastAreas[0].width, panelShown ? 4 : 8);
        EXPECT_TRUE(showsTheWholeFrame(*form, window->lastFrame)) << panelShown;
    }
}

// A scene drawn over a background leaves out what the panel covers and the window cannot
// show; when the panel goes, the next frame draws there too.
TEST_F(ImageTest, AFrameOverABackgroundDrawsWhatTheFormCanShow) {
    image->SetBounds(-10, 10, 60, 4); // past both sides of the 40-wide form
    TPanel* panel = makeOwned<TPanel>(form, form);
    panel->SetBounds(30, 0, 10, 30); // over image columns 40..49
    const TBitmap background(60, 4, kBlue), sprite(56, 2, kRed);
    TCanvas* canvas = image->Canvas();
    auto frame = [&] {
        canvas->Draw(0, 0, background);
        canvas->Draw(2, 1, sprite);
    };
    const TBitmap& scene = *image->Picture().Bitmap();
    frame();
    frame();
    for (const int x : {5, 39, 40, 49, 55})
        EXPECT_EQ(scene.pixel(x, 1), x >= 10 && x < 40 ? kRed : kBlue) << "column " << x;
    panel->SetVisible(false);
    frame();
    for (const int x : {5, 39, 40, 49, 55})
        EXPECT_EQ(scene.pixel(x, 1), x >= 10 && x < 50 ? kRed : kBlue) << "column " << x << ", panel gone";
    EXPECT_EQ(shown(*form, 35, 11), kRed);
}

} // namespace

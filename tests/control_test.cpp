// Controls: bounds, alignment, paint order and clipping, and which control a click reaches.
#include <functional>
#include <string>
#include <vector>

#include "button.h"
#include "image.h"
#include "label.h"
#include "panel.h"
#include "window_fixture.h"

using platform::pixelFromColor;

using namespace window_test;

namespace {

// Pixels hold alpha, red, green and blue from the top byte down. Control colours passed to
// SetColor have red in the lowest byte, so the two must not be mixed without pixelFromColor.
constexpr Pixel kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// Takes width and height as SetBounds does, not a right and bottom edge as TRect does.
struct Bounds4 {
    int left, top, width, height;
};

// An image showing one solid colour over the given bounds.
TImage* block(TWinControl* parent, Bounds4 b, Pixel p) {
    // The form becomes the owner even when the parent is a panel, so ownership and placement are
    // separate here.
    TImage* image = makeOwned<TImage>(parent->form(), parent);
    image->SetBounds(b.left, b.top, b.width, b.height);
    // The picture gets exactly the size of the bounds, so the colour covers the whole control
    // without any stretching.
    image->Picture().Assign(solid(b.width, b.height, p));
    return image;
}

using ControlTest = WindowTest;

// Sizes below zero become 0 while negative positions are kept: SetBounds(1, 2, -3, -4) gives 1, 2,
// 0, 0. Checking all four values also shows that a single setter leaves the other three alone.
TEST_F(ControlTest, EachSetterChangesOneBoundAndTakesNegativeSizesAsZero) {
    struct Case {
        const char* what;
        std::function<void(TControl&)> set;
        Bounds4 expected;
    };
    const Case cases[] = {
        {"left", [](TControl& c) { c.SetLeft(-7); }, {-7, 20, 30, 40}},
        {"top", [](TControl& c) { c.SetTop(-110); }, {10, -110, 30, 40}},
        {"width", [](TControl& c) { c.SetWidth(99); }, {10, 20, 99, 40}},
        {"height", [](TControl& c) { c.SetHeight(5); }, {10, 20, 30, 5}},
        {"negative width", [](TControl& c) { c.SetWidth(-1); }, {10, 20, 0, 40}},
        {"negative height", [](TControl& c) { c.SetHeight(-50); }, {10, 20, 30, 0}},
        {"all four", [](TControl& c) { c.SetBounds(1, 2, -3, -4); }, {1, 2, 0, 0}},
    };
    TPlainForm* form = makeForm(200, 100);
    for (const Case& c : cases) {
        // A fresh image per case, so that no case inherits bounds from the one before.
        TImage* image = makeOwned<TImage>(form, form);
        image->SetBounds(10, 20, 30, 40);
        c.set(*image);
        EXPECT_EQ(image->Left(), c.expected.left) << c.what;
        EXPECT_EQ(image->Top(), c.expected.top) << c.what;
        EXPECT_EQ(image->Width(), c.expected.width) << c.what;
        EXPECT_EQ(image->Height(), c.expected.height) << c.what;
    }
}

// Counts the frames presented around one action. The cases share one image and run in order, each
// starting from the state the last one left, so moving or removing a row changes what later rows
// mean. For example, -3 turns height 5 into 0 and repaints, and -9 then gives 0 again and does
// not.
TEST_F(ControlTest, ChangesToBoundsOrVisibilityAskForANewFrameAndNoChangeDoesNot) {
    TPlainForm* form = makeForm(100, 100);
    TImage* image = block(form, {10, 10, 20, 20}, kRed);
    form->Show();
    struct Case {
        const char* what;
        std::function<void()> act;
        bool repaints;
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"same left", [&] { image->SetLeft(10); }, false},
        {"new left", [&] { image->SetLeft(11); }, true},
        {"new height", [&] { image->SetHeight(5); }, true},
        {"negative height", [&] { image->SetHeight(-3); }, true},
        {"negative height again", [&] { image->SetHeight(-9); }, false},
        // A control of no size covers nothing: showing or hiding it changes no pixel.
        {"hidden at no size", [&] { image->SetVisible(false); }, false},
        {"shown at no size", [&] { image->SetVisible(true); }, false},
        {"height back", [&] { image->SetHeight(20); }, true},
        {"hidden", [&] { image->SetVisible(false); }, true},
        {"hidden again", [&] { image->SetVisible(false); }, false},
        {"shown", [&] { image->SetVisible(true); }, true},
    };
    // Uses up the frame still owed from building and showing the form, otherwise the "nothing"
    // case would count it.
    form->repaintIfNeeded();
    for (const Case& c : cases) {
        const int before = backend->presentCount(form->window());
        c.act();
        // A change is only noted when it happens and is painted here, so an action yields at most
        // one new frame in this count.
        form->repaintIfNeeded();
        EXPECT_EQ(backend->presentCount(form->window()) - before, c.repaints ? 1 : 0) << c.what;
    }
}

// Alignment is set while the form is 300 x 200 and the panel 50 x 40. The sizes change afterwards,
// so the expected values can only come from the controls following their parents.
TEST_F(ControlTest, AClientAlignedControlFillsItsParentAndFollowsItsSize) {
    TPlainForm* form = makeForm(300, 200);
    TPanel* panel = makeOwned<TPanel>(form, form);
    panel->SetBounds(5, 5, 50, 40);
    TImage* onForm = makeOwned<TImage>(form, form);
    onForm->SetBounds(7, 8, 9, 10);
    onForm->SetAlign(alClient);
    TImage* onPanel = makeOwned<TImage>(form, panel);
    onPanel->SetAlign(alClient);
    form->SetBounds(0, 0, 640, 480);
    // The panel itself is not aligned and kept its 50 x 40 when the form grew; only this call
    // widens it, which takes its child to 70 x 40.
    panel->SetWidth(70);
    onForm->SetBounds(1, 2, 3, 4); // an aligned control ignores bounds of its own
    EXPECT_EQ(onForm->Left(), 0);
    EXPECT_EQ(onForm->Top(), 0);
    EXPECT_EQ(onForm->Width(), 640);
    EXPECT_EQ(onForm->Height(), 480);
    EXPECT_EQ(onPanel->Width(), 70);
    EXPECT_EQ(onPanel->Height(), 40);
}

// Graphic and windowed controls share one list, in the order they were made, although painting
// treats the two kinds differently.
TEST_F(ControlTest, ControlsAreListedWithTheirParentInCreationOrderAndLeaveWhenFreed) {
    TPlainForm* form = makeForm(100, 100);
    TImage* a = makeOwned<TImage>(form, form);
    TButton* b = makeOwned<TButton>(form, form);
    TLabel* c = makeOwned<TLabel>(form, form);
    ASSERT_EQ(form->Controls().size(), 3u);
    EXPECT_EQ(form->Controls()[0], a);
    EXPECT_EQ(form->Controls()[1], b);
    EXPECT_EQ(form->Controls()[2], c);
    // Controls() goes by parent and Components() by owner. Here the form is both, so the counts
    // agree.
    EXPECT_EQ(form->Components().size(), 3u);
    EXPECT_EQ(a->Owner(), form);
    EXPECT_EQ(c->Parent(), form);
    {
        // Has a parent but no owner, so the unique_ptr is what destroys it. Leaving the block must
        // take it off the parent's list, or the form would keep a dangling pointer.
        auto loose = std::make_unique<TImage>(nullptr, form);
        EXPECT_EQ(form->Controls().size(), 4u);
    }
    EXPECT_EQ(form->Controls().size(), 3u);
}

// Each case lays out overlapping controls and says which colour shows where they overlap.
TEST_F(ControlTest, GraphicControlsPaintInCreationOrderUnderWindowedOnesAndHiddenOnesNotAtAll) {
    struct Case {
        const char* what;
        std::function<void(TPlainForm*)> build;
        Pixel atOverlap;
    };
    const Case cases[] = {
        {"later graphic over earlier",
         [](TPlainForm* f) {
             block(f, {0, 0, 40, 40}, kRed);
             block(f, {20, 20, 40, 40}, kGreen);
         },
         kGreen},
        {"hidden later graphic",
         [](TPlainForm* f) {
             block(f, {0, 0, 40, 40}, kRed);
             block(f, {20, 20, 40, 40}, kGreen)->SetVisible(false);
         },
         kRed},
        {"windowed made first still on top",
         [](TPlainForm* f) {
             // Made before the image on purpose: by creation order alone the red block would cover
             // it.
             TPanel* p = makeOwned<TPanel>(f, f);
             p->SetBounds(20, 20, 40, 40);
             p->SetColor(0x00FF0000); // blue in 0x00BBGGRR
             block(f, {0, 0, 40, 40}, kRed);
         },
         kBlue},
        {"hidden windowed",
         [](TPlainForm* f) {
             TPanel* p = makeOwned<TPanel>(f, f);
             p->SetBounds(20, 20, 40, 40);
             p->SetVisible(false);
             block(f, {0, 0, 40, 40}, kRed);
         },
         kRed},
        {"nothing there", [](TPlainForm*) {}, pixelFromColor(kFormColor)},
    };
    for (const Case& c : cases) {
        TPlainForm* form = makeForm(100, 100);
        c.build(form);
        // Ten pixels inside the panel's corner, clear of the bevel at its edge, so the plain face
        // colour is what shows.
        EXPECT_EQ(shown(*form, 30, 30), c.atOverlap) << c.what;
    }
}

// A child's position counts from its parent's corner: (20, 20) in a panel at (10, 10) starts at 30
// on the form. The block would reach to 79, but the panel ends at 39, so 35 is red and 45 shows
// the form.
TEST_F(ControlTest, ChildrenAreClippedToTheirParentAndHiddenParentsHideTheirChildren) {
    TPlainForm* form = makeForm(100, 100);
    TPanel* panel = makeOwned<TPanel>(form, form);
    panel->SetBounds(10, 10, 30, 30);
    panel->BevelWidth = 0;
    // White sets the panel's own face apart from the red child, so a child that failed to paint
    // would be noticed.
    panel->SetColor(0x00FFFFFF);
    block(panel, {20, 20, 50, 50}, kRed); // reaches beyond the panel's right and bottom
    EXPECT_EQ(shown(*form, 35, 35), kRed);
    EXPECT_EQ(shown(*form, 45, 35), pixelFromColor(kFormColor));
    EXPECT_EQ(shown(*form, 35, 45), pixelFromColor(kFormColor));
    // The child's own visibility is not touched; it vanishes because its parent does.
    panel->SetVisible(false);
    EXPECT_EQ(shown(*form, 35, 35), pixelFromColor(kFormColor));
}

// The panel covers x 10..39 and y 10..29, so the sampled points are the middle of the face and one
// pixel on each outermost row and column.
TEST_F(ControlTest, APanelShowsItsParentsColourWithARaisedBevel) {
    TPlainForm* form = makeForm(100, 100);
    TPanel* panel = makeOwned<TPanel>(form, form);
    panel->SetBounds(10, 10, 30, 20);
    // No colour was set on the panel, so it answers with its parent's.
    EXPECT_EQ(panel->Color(), kFormColor);
    const Pixel face = shown(*form, 25, 20);
    const Pixel top = shown(*form, 25, 10), left = shown(*form, 10, 20);
    const Pixel bottom = shown(*form, 25, 29), right = shown(*form, 39, 20);
    EXPECT_EQ(face, pixelFromColor(kFormColor));
    EXPECT_EQ(top, left);
    EXPECT_EQ(bottom, right);
    // Compares the lowest byte alone, which is blue, as a measure of brightness: the upper and
    // left edges must be lighter than the face, and the lower and right ones darker than those.
    EXPECT_GT(top & 0xFFu, face & 0xFFu);
    EXPECT_LT(bottom & 0xFFu, top & 0xFFu);
}

// A click needs the same control under press and release. The button takes 20..39 in both
// directions and lies over the label, so (30, 30) means the button while it is visible and the
// label once it is hidden. Point (90, 90) is below the label's 46 rows and reaches the form.
TEST_F(ControlTest, AClickReachesTheTopmostVisibleControlUnderBothPressAndRelease) {
    struct Press {
        int x, y, button;
    };
    struct Case {
        const char* what;
        Press down, up;
        bool buttonHidden;
        std::string expected; // who was clicked, "" for nobody
    };
    const Case cases[] = {
        {"on the button over the label", {30, 30, 1}, {31, 31, 1}, false, "button"},
        {"on the label beside the button", {5, 5, 1}, {5, 5, 1}, false, "label"},
        {"on the label with the button hidden", {30, 30, 1}, {30, 30, 1}, true, "label"},
        {"pressed on the label, released on the button", {5, 5, 1}, {30, 30, 1}, false, ""},
        {"right button", {30, 30, 3}, {30, 30, 3}, false, ""},
        {"on the bare form", {90, 90, 1}, {90, 90, 1}, false, "form"},
    };
    for (const Case& c : cases) {
        TPlainForm* form = makeForm(100, 100);
        // The handlers below hold a reference to this string, so events may be sent to this form
        // only within the same round of the loop.
        std::string clicked;
        TLabel* label = makeOwned<TLabel>(form, form);
        TFont big;
        big.Height = -40;
        // A large font makes the label tall enough to lie under the button as well as beside it.
        label->SetFont(big);
        label->SetCaption("a label wide enough"); // 418 x 46 in the test backend's metrics
        label->OnClick = [&](TObject*) { clicked = "label"; };
        TButton* button = makeOwned<TButton>(form, form);
        button->SetBounds(20, 20, 20, 20);
        button->OnClick = [&](TObject*) { clicked = "button"; };
        button->SetVisible(!c.buttonHidden);
        form->OnClick = [&](TObject*) { clicked = "form"; };
        // The last three values are x, y and the mouse button, where 1 is the left one and 3 the
        // right one.
        form->handleEvent({platform::EventKind::MouseDown, 0, 0, false, c.down.x, c.down.y, c.down.button});
        form->handleEvent({platform::EventKind::MouseUp, 0, 0, false, c.up.x, c.up.y, c.up.button});
        EXPECT_EQ(clicked, c.expected) << c.what;
    }
}

// The rectangles as text, in order, to compare and to read in a failure.
std::string describe(const std::vector<TRect>& parts) {
    // Written half-open: right and bottom are the first column and row outside, so "[20,0 120,60)"
    // is 100 wide and 60 high. No rectangles give an empty string.
    std::string out;
    for (const TRect& r : parts)
        out += "[" + std::to_string(r.Left) + "," + std::to_string(r.Top) + " " + std::to_string(r.Right) +
               "," + std::to_string(r.Bottom) + ")";
    return out;
}

// What the form can show of an image: inside every parent, not under a visible panel above it;
// hidden panels and graphic controls cover nothing, and the image's own visibility is left out.
TEST_F(ControlTest, UncoveredPartsAreInsideTheParentsAndOutsideOpaquePanels) {
    TPlainForm* form = makeForm(100, 60);
    TImage* image = block(form, {-20, 0, 150, 60}, kRed); // wider than the form on both sides
    EXPECT_EQ(describe(image->uncoveredParts()), "[20,0 120,60)");
    TPanel* panel = makeOwned<TPanel>(form, form);
    panel->SetBounds(80, 0, 20, 58); // the right edge, all but the bottom two rows
    // The panel at form column 80 begins at image column 100. What remains is a full-width strip
    // of two rows below it and the block to its left.
    EXPECT_EQ(describe(image->uncoveredParts()), "[20,58 120,60)[20,0 100,58)");
    EXPECT_TRUE(panel->uncoveredParts().size() == 1) << "a windowed control lies above its siblings";
    const std::uint64_t before = form->layoutGeneration();
    panel->SetVisible(false);
    // Only the fact of a change is checked, not its amount: anyone keeping computed parts can
    // compare this number to learn that they are out of date.
    EXPECT_NE(form->layoutGeneration(), before);
    EXPECT_EQ(describe(image->uncoveredParts()), "[20,0 120,60)");
    panel->SetVisible(true);
    block(form, {0, 0, 100, 60}, kBlue); // a graphic control above covers nothing here
    image->SetVisible(false);
    EXPECT_EQ(describe(image->uncoveredParts()), "[20,58 120,60)[20,0 100,58)");

    // Inside a panel: clipped to it, and to the form around it.
    TImage* inner = block(panel, {-5, 50, 30, 30}, kGreen);
    EXPECT_EQ(describe(inner->uncoveredParts()), "[5,0 25,8)");
    // At 90 the panel itself sticks out of the form and keeps ten visible columns, so the child's
    // part shrinks from 5..25 to 5..15.
    panel->SetLeft(90);
    EXPECT_EQ(describe(inner->uncoveredParts()), "[5,0 15,8)");
}

} // namespace

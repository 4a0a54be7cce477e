// TLabel: sized to its caption in its font, drawn once per caption, text only.
#include <string>

#include "label.h"
#include "window_fixture.h"

using platform::pixelFromColor;

using namespace window_test;

namespace {

// The test backend, counting the captions it is asked to draw.
class CountingBackend : public platform::HeadlessBackend {
public:
    TBitmap renderText(const std::string& utf8, const platform::FontSpec& font, TColor color) override {
        ++renders;
        return HeadlessBackend::renderText(utf8, font, color);
    }
    int renders = 0;
};

using LabelTest = WindowFixture<CountingBackend>;

TFont fontOf(int height, TColor color = clDefault) {
    TFont f;
    f.Name = "Times New Roman";
    f.Height = height;
    f.Color = color;
    return f;
}

// The test backend's metrics: each code point pixelHeight * 11 / 20 wide, lines
// pixelHeight * 23 / 20 high.
TEST_F(LabelTest, TakesTheSizeOfItsCaptionInItsFont) {
    struct Case {
        std::string caption;
        int fontHeight;
        int width, height;
    };
    const Case cases[] = {
        {"Loser", -96, 5 * 52, 110},
        {"Wait...", -32, 7 * 17, 36},
        {" 0", -32, 2 * 17, 36},
        {"Шерсть", -20, 6 * 11, 23}, // code points, not bytes
        {"", -48, 0, 55},
        {"x", 0, 8, 17}, // height 0: the default 15 pixels
    };
    TPlainForm* form = makeForm(100, 100);
    for (const Case& c : cases) {
        TLabel* label = makeOwned<TLabel>(form, form);
        label->SetBounds(3, 4, 131, 55);
        label->SetFont(fontOf(c.fontHeight));
        label->SetCaption(c.caption);
        EXPECT_EQ(label->Width(), c.width) << c.caption;
        EXPECT_EQ(label->Height(), c.height) << c.caption;
        EXPECT_EQ(label->Left(), 3);
        EXPECT_EQ(label->Top(), 4);
    }
}

TEST_F(LabelTest, KeepsItsCaptionsSizeWhenToldAnotherAndFollowsAFontChange) {
    TPlainForm* form = makeForm(100, 100);
    TLabel* label = makeOwned<TLabel>(form, form);
    label->SetCaption("Label1");
    label->SetFont(fontOf(-37)); // font after caption: measured again
    EXPECT_EQ(label->Width(), 6 * 20);
    EXPECT_EQ(label->Height(), 42);
    label->SetBounds(640, 72, 480, 108);
    label->SetWidth(1);
    label->SetHeight(-5);
    EXPECT_EQ(label->Left(), 640);
    EXPECT_EQ(label->Top(), 72);
    EXPECT_EQ(label->Width(), 6 * 20);
    EXPECT_EQ(label->Height(), 42);
}

TEST_F(LabelTest, DrawsOnlyItsTextInItsColourOrBlackByDefault) {
    struct Case {
        TColor color;
        Pixel ink;
    };
    const Case cases[] = {{clDefault, 0xFF000000}, {213, 0xFFD50000}, {5395026, 0xFF525252}};
    for (const Case& c : cases) {
        TPlainForm* form = makeForm(100, 60);
        TLabel* label = makeOwned<TLabel>(form, form);
        label->SetBounds(10, 10, 0, 0);
        label->SetFont(fontOf(-20, c.color)); // cells 11 wide: 10 inked columns and a gap
        label->SetCaption("ab");
        EXPECT_EQ(shown(*form, 10, 10), c.ink);
        EXPECT_EQ(shown(*form, 20, 10), pixelFromColor(kFormColor)) << "the gap between letters";
        EXPECT_EQ(shown(*form, 33, 10), pixelFromColor(kFormColor)) << "beyond the caption";
    }
}

TEST_F(LabelTest, DrawsEachCaptionOnceAndOnlyWhenShown) {
    TPlainForm* form = makeForm(100, 60);
    TLabel* label = makeOwned<TLabel>(form, form);
    label->SetCaption(" 0");
    form->compose();
    form->compose();
    EXPECT_EQ(backend->renders, 1);
    label->SetCaption(" 0"); // the score label is given the same text every frame
    form->compose();
    EXPECT_EQ(backend->renders, 1);
    label->SetCaption(" 1");
    form->compose();
    EXPECT_EQ(backend->renders, 2);
    label->SetVisible(false);
    label->SetCaption(" 2");
    form->compose();
    EXPECT_EQ(backend->renders, 2);
}

} // namespace

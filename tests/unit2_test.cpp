// The title screen run headless: its built definition and embedded pictures, the layout, the
// menu's sprite and sound schedule, the credits roll, and the two buttons that close it.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "application.h"
#include "frame_check.h"
#include "headless_backend.h"
#include "picture.h"
#include "resources.h"
#include "rtl.h"
#include "unit2.h"

namespace {

const std::string kTitleSound = "sobaka_shuh-shuh.wav";

struct Box {
    int left, top, width, height;
};

Box boundsOf(const TControl& c) {
    return {c.Left(), c.Top(), c.Width(), c.Height()};
}

// Each side has its own check, so a failure names the side that is off.
void expectBox(const TControl& c, const Box& want, const std::string& what) {
    EXPECT_EQ(c.Left(), want.left) << what << " left";
    EXPECT_EQ(c.Top(), want.top) << what << " top";
    EXPECT_EQ(c.Width(), want.width) << what << " width";
    EXPECT_EQ(c.Height(), want.height) << what << " height";
}

// Runs the title form with no window system: a headless backend records sounds and frames, and a
// scripted clock supplies the time. Tests either call the timer's handler directly through tick()
// or let Application's loop run the real timer.
class TitleScreen : public ::testing::Test {
protected:
    void SetUp() override {
        auto made = std::make_unique<platform::HeadlessBackend>();
        // Kept as a plain pointer because setBackend takes ownership below; the tests read the
        // recorded sounds and frames through it.
        backend = made.get();
        backend->setUsableScreenBounds({0, 0, 1920, 1080});
        platform::setBackend(std::move(made));
        rtl::setClockSource(&clock);
        Application->resetForTests();
        RequireDerivedFormResource = true;
        // The backend and the clock are in place before the form is made, since building it
        // creates the enabled Timer1. Create also fills the global Form2, which the tests use
        // through form().
        TCustomForm::Create<TForm2>(nullptr, &Form2);
        ASSERT_NE(Form2, nullptr);
        ASSERT_NE(Form2->Timer1, nullptr) << "the definition was not built";
    }
    void TearDown() override {
        Application->resetForTests();
        // Cleared so that the global does not carry this test's form into the next one.
        Form2 = nullptr;
        // clock is a member of this fixture, so the clock source must be let go before the fixture
        // is destroyed.
        rtl::setClockSource(nullptr);
    }

    TForm2& form() { return *Form2; }
    // A new client size; the form realigns Image1 and raises its resize event.
    void layOut(int width, int height) { form().SetBounds(0, 0, width, height); }
    // Calls the handler directly, so no clock time passes and it works whether or not Timer1 is
    // enabled.
    void tick(int count = 1) {
        for (int i = 0; i < count; ++i)
            form().Timer1Timer(nullptr);
    }
    int titleSounds() const {
        int n = 0;
        for (const auto& s : backend->sounds())
            n += s == kTitleSound;
        return n;
    }
    // Which sprite frames are shown: "3" for Image3 alone, "345" for all three.
    std::string shownFrames() {
        std::string shown;
        if (form().Image3->Visible()) shown += '3';
        if (form().Image4->Visible()) shown += '4';
        if (form().Image5->Visible()) shown += '5';
        return shown;
    }
    // Runs a credits roll to its end; the ticks each entry stayed. Checks the captions on the way.
    std::vector<int> rollToEnd() {
        std::vector<int> ticksPerEntry(8, 0);
        for (int guard = 0; form().Label1->Visible() && guard < 5000; ++guard) {
            const int entry = form().I;
            tick();
            ++ticksPerEntry.at(entry);
            if (form().Label1->Caption() != form().About[entry] ||
                form().Label2->Caption() != form().AboutStaff[entry])
                ADD_FAILURE() << "entry " << entry << " shows \"" << form().Label1->Caption() << "\" / \""
                              << form().Label2->Caption() << "\"";
        }
        return ticksPerEntry;
    }
    // Presses the mouse on the middle of a control of the shown form.
    void pushClick(const TControl& c) {
        // Both events are just queued here; the click happens when the message loop takes them.
        platform::Event e;
        e.window = form().window();
        e.x = c.Left() + c.Width() / 2;
        e.y = c.Top() + c.Height() / 2;
        e.button = 1;
        e.kind = platform::EventKind::MouseDown;
        backend->pushEvent(e);
        e.kind = platform::EventKind::MouseUp;
        backend->pushEvent(e);
    }

    platform::HeadlessBackend* backend = nullptr;
    rtl::ScriptedClock clock;
};

TEST_F(TitleScreen, BuildsTheDesignedFormAndControls) {
    EXPECT_EQ(form().Caption(), "Form2");
    EXPECT_EQ(form().BorderStyle, bsNone);
    EXPECT_EQ(form().WindowState, wsMaximized);
    expectBox(form(), {924, 175, 369, 277}, "form");
    EXPECT_FALSE(form().showing()) << "made, not shown";

    // What is painted first lies furthest back, so Image6 covers the other pictures and the
    // buttons and has the two labels in front of it.
    std::vector<std::string> paintOrder;
    for (const TControl* c : form().Controls())
        paintOrder.push_back(c->Name());
    EXPECT_EQ(paintOrder,
              (std::vector<std::string>{"Image1", "Image2", "Image3", "Image4", "Image5", "Button1",
                                        "Button2", "Button3", "Image6", "Label1", "Label2"}));
    // A timer has no place on the form, so it is found among the components and not among the
    // controls.
    EXPECT_EQ(form().Components().back()->Name(), "Timer1");

    expectBox(*form().Image1, {0, 0, 369, 277}, "Image1");
    expectBox(*form().Image2, {136, 168, 90, 90}, "Image2");
    for (const TImage* sprite : {form().Image3, form().Image4, form().Image5})
        expectBox(*sprite, {136, 136, 90, 90}, sprite->Name());
    expectBox(*form().Button1, {16, 16, 99, 26}, "Button1");
    expectBox(*form().Button2, {16, 48, 99, 24}, "Button2");
    expectBox(*form().Button3, {288, 248, 75, 25}, "Button3");
    expectBox(*form().Image6, {0, 0, 369, 277}, "Image6");
    // Just the places of the labels are checked, because a label's size follows its caption.
    EXPECT_EQ(form().Label1->Left(), 134);
    EXPECT_EQ(form().Label1->Top(), 63);
    EXPECT_EQ(form().Label2->Left(), 135);
    EXPECT_EQ(form().Label2->Top(), 86);

    EXPECT_EQ(form().Image1->Align(), alClient);
    EXPECT_EQ(form().Image6->Align(), alClient);
    for (TImage* pictured : {form().Image1, form().Image2, form().Image3, form().Image4, form().Image5}) {
        EXPECT_TRUE(pictured->Stretch()) << pictured->Name();
        EXPECT_TRUE(pictured->Transparent()) << pictured->Name();
    }
    EXPECT_FALSE(form().Image6->Stretch());
    EXPECT_TRUE(form().Image6->Picture().empty());

    const std::vector<std::pair<TButton*, std::string>> menuButtons{{form().Button1, "Start Game"},
                                                                    {form().Button2, "Exit"}};
    for (const auto& [button, caption] : menuButtons) {
        EXPECT_EQ(button->Caption(), caption);
        EXPECT_EQ(button->Color(), TColor(14089982));
        EXPECT_EQ(button->Font().Name, "Times New Roman");
        EXPECT_EQ(button->Font().Height, -32);
        EXPECT_EQ(button->Font().Color, TColor(5395026));
        EXPECT_TRUE(button->OnClick) << caption;
    }
    EXPECT_EQ(form().Button3->Caption(), "About");
    EXPECT_EQ(form().Button3->Color(), clBtnFace) << "About keeps the default button look";
    EXPECT_EQ(form().Button3->Font().Name, TFont{}.Name);
    EXPECT_TRUE(form().Button3->OnClick);
    EXPECT_EQ(
        (std::vector<int>{form().Button1->TabOrder, form().Button2->TabOrder, form().Button3->TabOrder}),
        (std::vector<int>{0, 1, 2}));

    EXPECT_EQ(form().Label1->Caption(), "Label1");
    EXPECT_EQ(form().Label2->Caption(), "Label2");
    EXPECT_EQ(form().Label1->Font().Height, -37);
    EXPECT_EQ(form().Label2->Font().Height, -48);
    EXPECT_EQ(form().Label1->Font().Name, "Times New Roman");
    EXPECT_EQ(form().Label2->Font().Color, clDefault);

    EXPECT_EQ(form().Timer1->Interval(), 100u);
    EXPECT_TRUE(form().Timer1->Enabled());
    EXPECT_TRUE(form().OnCreate);
    EXPECT_TRUE(form().OnResize);
}

TEST_F(TitleScreen, EmbeddedPicturesDecodeAtTheirSizes) {
    struct Case {
        // A pointer to member, so the table can name an image without a form and is applied to the
        // current one with .* below.
        TImage* TForm2::*image;
        const char* name;
        int width, height;
    };
    const Case cases[] = {
        {&TForm2::Image1, "title/background.png", 1680, 1024},
        {&TForm2::Image2, "title/static.png", 415, 466},
        {&TForm2::Image3, "title/sprite1.png", 534, 544},
        {&TForm2::Image4, "title/sprite2.png", 568, 517},
        {&TForm2::Image5, "title/sprite3.png", 546, 540},
    };
    for (const Case& c : cases) {
        const platform::EmbeddedData data = platform::findEmbedded(c.name);
        TPicture decoded;
        // The embedded data is decoded afresh here, and the form's own picture is then checked
        // against the same size, so a picture of another size in the definition shows up as well
        // as damaged data.
        ASSERT_NO_THROW(decoded.LoadFromMemory(data.data, data.size, c.name)) << c.name;
        EXPECT_EQ(decoded.Width(), c.width) << c.name;
        EXPECT_EQ(decoded.Height(), c.height) << c.name;
        TImage& shown = *(form().*c.image);
        EXPECT_EQ(shown.Picture().Width(), c.width) << shown.Name();
        EXPECT_EQ(shown.Picture().Height(), c.height) << shown.Name();
    }
}

TEST_F(TitleScreen, OpensOnTheMenuWithTheSecondSpriteFrame) {
    EXPECT_EQ(shownFrames(), "4");
    EXPECT_FALSE(form().Label1->Visible());
    EXPECT_FALSE(form().Label2->Visible());
    EXPECT_FALSE(form().Image6->Visible());
    for (const TControl* c : {static_cast<TControl*>(form().Image1), static_cast<TControl*>(form().Image2),
                              static_cast<TControl*>(form().Button1), static_cast<TControl*>(form().Button2),
                              static_cast<TControl*>(form().Button3)})
        EXPECT_TRUE(c->Visible()) << c->Name();
    EXPECT_FALSE(form().CloseForm1);
    EXPECT_EQ(form().MusicTimer, 0);
    EXPECT_EQ(form().SpriteTime, 0);
    EXPECT_EQ(form().I, 0);
    EXPECT_TRUE(backend->sounds().empty());
}

struct LayoutCase {
    int width, height;
    Box image2, sprite, button1, button2;
    int label1Left, label1Top, label2Left, label2Top;
    Box button3;
};

// gtest finds PrintTo by the parameter's type and uses it to name the size in its messages.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height;
}

class TitleLayout : public TitleScreen, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(TitleLayout, PlacesNineControlsInProportion) {
    const LayoutCase& c = GetParam();
    // Taken before the layout, as the labels are expected to keep their size through it.
    const Box label1Size = boundsOf(*form().Label1), label2Size = boundsOf(*form().Label2);
    layOut(c.width, c.height);
    expectBox(*form().Image1, {0, 0, c.width, c.height}, "Image1");
    expectBox(*form().Image6, {0, 0, c.width, c.height}, "Image6");
    expectBox(*form().Image2, c.image2, "Image2");
    // The hidden frames are placed as well, so a frame shown later stands in the same box.
    for (const TImage* sprite : {form().Image3, form().Image4, form().Image5})
        expectBox(*sprite, c.sprite, sprite->Name());
    expectBox(*form().Button1, c.button1, "Button1");
    expectBox(*form().Button2, c.button2, "Button2");
    expectBox(*form().Button3, c.button3, "Button3");
    // A label keeps the size of its caption; only its place comes from the layout.
    expectBox(*form().Label1, {c.label1Left, c.label1Top, label1Size.width, label1Size.height}, "Label1");
    expectBox(*form().Label2, {c.label2Left, c.label2Top, label2Size.width, label2Size.height}, "Label2");
}

// The expected boxes follow from integer fractions of the size. At 1366 x 768 Image2 is 1366 / 5 =
// 273 wide, and its left is 1366 / 4 + 1366 / 15 = 341 + 91 = 432. Button3's left is the width
// less a ninth, 1366 - 151 = 1215, and its top is 768 - 85 = 683. The tiny sizes show fractions
// reaching 0, and 0 x 0 gives empty boxes.
INSTANTIATE_TEST_SUITE_P(
    Sizes, TitleLayout,
    ::testing::Values(
        LayoutCase{1920,
                   1080,
                   {608, 720, 384, 360},
                   {608, 540, 480, 360},
                   {96, 72, 384, 108},
                   {96, 216, 384, 108},
                   640,
                   72,
                   640,
                   216,
                   {1707, 960, 240, 54}},
        // Each quotient truncates by itself: 479 + 127 = 606, and 1079 - 359 = 720.
        LayoutCase{1919,
                   1079,
                   {606, 720, 383, 359},
                   {606, 540, 479, 359},
                   {95, 71, 383, 107},
                   {95, 215, 383, 107},
                   639,
                   71,
                   639,
                   215,
                   {1706, 960, 239, 53}},
        LayoutCase{1366,
                   768,
                   {432, 512, 273, 256},
                   {432, 384, 341, 256},
                   {68, 51, 273, 76},
                   {68, 153, 273, 76},
                   455,
                   51,
                   455,
                   153,
                   {1215, 683, 170, 38}},
        LayoutCase{0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0, 0, 0, {0, 0, 0, 0}},
        // Below a width and height of 9, "About" lies wholly beyond the right and bottom edges.
        LayoutCase{8, 12, {2, 8, 1, 4}, {2, 6, 2, 4}, {0, 0, 1, 1}, {0, 2, 1, 1}, 2, 0, 2, 2, {8, 11, 1, 0}},
        LayoutCase{7, 5, {1, 4, 1, 1}, {1, 3, 1, 1}, {0, 0, 1, 0}, {0, 1, 1, 0}, 2, 0, 2, 1, {7, 5, 0, 0}}),
    [](const auto& info) {
        // gtest needs these names to be unique and made of letters, digits or underscores, hence
        // the plain 1920x1080 form.
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

// The sprite has five phases: 3, 4, 5, 4 and a fifth that changes nothing, so 4 stays for two
// ticks. The sound comes on tick 1 and then on the multiples of 50.
TEST_F(TitleScreen, MenuTicksCycleTheSpriteAndScheduleTheSound) {
    tick();
    EXPECT_EQ(titleSounds(), 1) << "the first menu tick plays the title sound";
    EXPECT_EQ(shownFrames(), "3");
    EXPECT_EQ(form().MusicTimer, 1);
    EXPECT_EQ(form().SpriteTime, 1);

    std::vector<std::string> frames{"3"};
    std::vector<int> soundTicks{1};
    for (int n = 2; n <= 101; ++n) {
        const int before = titleSounds();
        tick();
        // A tick is noted when the count has risen since before it, which gives the tick numbers
        // and not just the total.
        if (titleSounds() != before) soundTicks.push_back(n);
        EXPECT_LE(titleSounds() - before, 1) << "two sounds on tick " << n;
        if (n <= 10) frames.push_back(shownFrames());
    }
    EXPECT_EQ(soundTicks, (std::vector<int>{1, 50, 100})) << "ticks 49 and 51 are silent";
    EXPECT_EQ(frames, (std::vector<std::string>{"3", "4", "5", "4", "4", "3", "4", "5", "4", "4"}));
}

TEST_F(TitleScreen, AboutPlaysAtOnceAndSwitchesToTheCredits) {
    layOut(1366, 768);
    tick(3);
    // Drops the sound of the first menu tick, so the one recorded next comes from the click.
    backend->clearSounds();
    form().Button3->click();
    EXPECT_EQ(backend->sounds(), std::vector<std::string>{kTitleSound}) << "before any tick";
    EXPECT_TRUE(form().Image6->Visible());
    EXPECT_TRUE(form().Label1->Visible());
    EXPECT_TRUE(form().Label2->Visible());
    for (const TControl* c : {static_cast<TControl*>(form().Image1), static_cast<TControl*>(form().Image2),
                              static_cast<TControl*>(form().Image3), static_cast<TControl*>(form().Image4),
                              static_cast<TControl*>(form().Image5), static_cast<TControl*>(form().Button1),
                              static_cast<TControl*>(form().Button2), static_cast<TControl*>(form().Button3)})
        EXPECT_FALSE(c->Visible()) << c->Name();
    EXPECT_EQ(form().About[0], "Development Staff");
    EXPECT_EQ(form().AboutStaff[0], "Our Team");
    EXPECT_EQ(form().About[7], "Special thanks for:");
    for (const std::string& names : form().AboutStaff)
        EXPECT_FALSE(names.empty());
    EXPECT_EQ(form().I, 0);
    // Until the first credits tick the labels keep their captions and layout places.
    EXPECT_EQ(form().Label1->Caption(), "Label1");
    EXPECT_EQ(form().Label2->Caption(), "Label2");
    EXPECT_EQ(form().Label1->Top(), 51);
    EXPECT_EQ(form().Label2->Top(), 153);

    // The first credits tick sets the captions of entry 0 and moves both lines up by 10, from 51
    // to 41 and from 153 to 143.
    tick();
    EXPECT_EQ(form().Label1->Caption(), "Development Staff");
    EXPECT_EQ(form().Label2->Caption(), "Our Team");
    EXPECT_EQ(form().Label1->Top(), 41);
    EXPECT_EQ(form().Label2->Top(), 143);
    EXPECT_EQ(form().Label1->Left(), 455) << "the lines keep their left edges";
}

// The second line decides when an entry ends: it moves up 10 a tick and wraps at -65 or less. From
// the layout's 153 that takes 22 ticks (153 - 220 = -67); from 832, below the 768 window, it takes
// 90 (832 - 900 = -68). So the first roll is 22 + 7 x 90 = 652 ticks.
TEST_F(TitleScreen, CreditsRollTimingAtHeight768) {
    layOut(1366, 768);
    form().Button3Click(nullptr);
    EXPECT_EQ(rollToEnd(), (std::vector<int>{22, 90, 90, 90, 90, 90, 90, 90})) << "first roll: 652 ticks";
    EXPECT_EQ(form().I, 8);
    EXPECT_EQ(form().Label1->Top(), 768);
    EXPECT_EQ(form().Label2->Top(), 832);
    EXPECT_EQ(form().Label1->Caption(), form().About[7]) << "the last tick still showed entry 7";

    // A later roll with no layout in between starts entry 0 under the bottom edge: 720 ticks.
    form().Button3Click(nullptr);
    EXPECT_EQ(form().I, 0);
    EXPECT_EQ(rollToEnd(), std::vector<int>(8, 90));
}

TEST_F(TitleScreen, AnEntryWrapsWhenItsNameLineReachesMinus65) {
    struct Case {
        int topAfterTick;
        bool wraps;
    };
    for (const Case c : {Case{-64, false}, Case{-65, true}, Case{-70, true}}) {
        layOut(1366, 768);
        form().Button3Click(nullptr);
        // One tick moves the line up by 10, so it is put 10 below the wanted place.
        form().Label2->SetTop(c.topAfterTick + 10);
        tick();
        EXPECT_EQ(form().I, c.wraps ? 1 : 0) << c.topAfterTick;
        EXPECT_EQ(form().Label2->Top(), c.wraps ? 832 : c.topAfterTick) << c.topAfterTick;
        if (c.wraps) {
            EXPECT_EQ(form().Label1->Top(), 768);
        }
    }
}

// Five ticks take the first line from 51 to 1. The layout at 1080 then places it at 1080 / 15 = 72
// and the second at 1080 / 5 = 216, and the roll goes on from there with the same entry.
TEST_F(TitleScreen, ALayoutDuringTheRollPutsTheLinesBack) {
    layOut(1366, 768);
    form().Button3Click(nullptr);
    tick(5);
    layOut(1920, 1080);
    EXPECT_EQ(form().Label1->Top(), 72);
    EXPECT_EQ(form().Label2->Top(), 216);
    tick();
    EXPECT_EQ(form().Label1->Top(), 62);
    EXPECT_EQ(form().Label2->Top(), 206);
    EXPECT_EQ(form().I, 0);
}

struct AfterRollCase {
    int pressedAtTick;
    const char* firstFrames;  // after the first menu tick that follows the roll
    const char* secondFrames; // after the second
};

void PrintTo(const AfterRollCase& c, std::ostream* os) {
    *os << "About at menu tick " << c.pressedAtTick;
}

class TitleAfterRoll : public TitleScreen, public ::testing::WithParamInterface<AfterRollCase> {};

// About halts the menu's counters and the end of the roll lets them go on. After 120 ticks the
// next is in the first phase and shows 3. After 124 the next is the fifth phase, which changes
// nothing, so the three frames shown at the end of the roll stay for one more tick.
TEST_P(TitleAfterRoll, MenuGoesOnFromWhereItStood) {
    const AfterRollCase& c = GetParam();
    layOut(1366, 768);
    tick(c.pressedAtTick);
    const int spritePhase = form().SpriteTime;
    form().Button3Click(nullptr);
    // Cleared after the click, as About plays the title sound itself.
    backend->clearSounds();
    rollToEnd();
    EXPECT_EQ(titleSounds(), 0) << "the roll plays no title sound";
    EXPECT_EQ(form().MusicTimer, c.pressedAtTick);
    EXPECT_EQ(form().SpriteTime, spritePhase);
    EXPECT_EQ(shownFrames(), "345") << "the end of a roll shows all three frames";
    EXPECT_FALSE(form().Image6->Visible());
    EXPECT_TRUE(form().Button1->Visible() && form().Button2->Visible() && form().Button3->Visible());
    EXPECT_FALSE(form().Label1->Visible() || form().Label2->Visible());

    tick();
    EXPECT_EQ(shownFrames(), c.firstFrames);
    tick();
    EXPECT_EQ(shownFrames(), c.secondFrames);
    // Stops at tick 149 or at a sound that came too soon. Both starting points lie past tick 100,
    // so the next sound is due on 150, the tick made after the loop.
    while (form().MusicTimer < 149 && titleSounds() == 0)
        tick();
    EXPECT_EQ(titleSounds(), 0) << "sound before menu tick 150, at " << form().MusicTimer;
    tick();
    EXPECT_EQ(titleSounds(), 1) << "menu tick 150";
}

INSTANTIATE_TEST_SUITE_P(Phases, TitleAfterRoll,
                         ::testing::Values(AfterRollCase{120, "3", "4"},
                                           // In the fifth phase the first tick changes nothing.
                                           AfterRollCase{124, "345", "3"}),
                         [](const auto& info) {
                             return "AboutAt" + std::to_string(info.param.pressedAtTick);
                         });

// The real loop: the title timer runs every 100 ms, and a button pressed with the mouse ends
// the modal showing.
struct CloseCase {
    const char* button;
    bool timerRunsOn;
    // The expected CloseForm1; it also gives the test its name.
    bool exitMark;
};

void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.button;
}

class TitleClose : public TitleScreen, public ::testing::WithParamInterface<CloseCase> {};

// ShowModal does not return until a button closes the form, so the press has to come from inside
// its loop. presser does that at 1050 ms, after the title timer's tenth tick at 1000 and before
// the eleventh at 1100.
TEST_P(TitleClose, ButtonEndsTheModalShowing) {
    const CloseCase& c = GetParam();
    TButton* target = std::string(c.button) == "Start Game" ? form().Button1 : form().Button2;
    TTimer presser(nullptr);
    presser.SetInterval(1050);
    presser.OnTimer = [&](TObject*) {
        // Switched off at once, so that the button is pressed a single time.
        presser.SetEnabled(false);
        EXPECT_EQ(form().Image1->Width(), 1920) << "maximised to the usable screen";
        EXPECT_EQ(target->Left(), 96) << "laid out at the window's size";
        pushClick(*target);
    };
    EXPECT_EQ(form().ShowModal(), 2);
    EXPECT_FALSE(form().showing());
    EXPECT_EQ(form().MusicTimer, 10) << "ten ticks of 100 ms before the press at 1050 ms";
    EXPECT_EQ(titleSounds(), 1);
    EXPECT_EQ(form().CloseForm1, c.exitMark);
    EXPECT_EQ(form().Timer1->Enabled(), c.timerRunsOn);

    // After "Exit" the hidden title screen goes on ticking, with its sound at tick 50.
    for (int guard = 0; guard < 500 && form().MusicTimer < 50; ++guard)
        Application->processOne(100);
    // After Start Game the timer is off and MusicTimer stays at 10, so there the loop above ends
    // by its limit of 500 passes. After Exit the second sound is the one of tick 50.
    EXPECT_EQ(form().MusicTimer, c.timerRunsOn ? 50 : 10);
    EXPECT_EQ(titleSounds(), c.timerRunsOn ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, TitleClose,
                         ::testing::Values(CloseCase{"Start Game", false, false},
                                           CloseCase{"Exit", true, true}),
                         [](const auto& info) {
                             return std::string(info.param.exitMark ? "Exit" : "StartGame");
                         });

TEST_F(TitleScreen, TitleTimerTicksEvery100Milliseconds) {
    // Steps of 1 ms bring the clock close to the deadline, so a tick well before 100 ms would show
    // in MusicTimer.
    while (clock.monoMs < 99.0)
        Application->processOne(1);
    EXPECT_EQ(form().MusicTimer, 0);
    for (int guard = 0; guard < 1000 && form().MusicTimer < 3; ++guard)
        Application->processOne(1);
    EXPECT_EQ(form().MusicTimer, 3);
    EXPECT_GE(clock.monoMs, 300.0);
    // The third tick may come late by less than one timer period, and not early.
    EXPECT_LT(clock.monoMs, 300.0 + platform::kMinTimerPeriodMs);
}

TEST_F(TitleScreen, HiddenButtonsCannotBeChosenDuringTheRoll) {
    form().Show();
    // Kept from before the roll, so the click lands where the now hidden Start Game button stands.
    // Had it been taken, the form would have closed and Timer1 stopped.
    const Box startGame = boundsOf(*form().Button1);
    form().Button3Click(nullptr);
    platform::Event e;
    e.window = form().window();
    e.x = startGame.left + startGame.width / 2;
    e.y = startGame.top + startGame.height / 2;
    e.button = 1;
    for (auto kind : {platform::EventKind::MouseDown, platform::EventKind::MouseUp}) {
        e.kind = kind;
        // Given to the form directly, so the events are handled before the checks with no loop
        // pass.
        form().handleEvent(e);
    }
    EXPECT_TRUE(form().showing());
    EXPECT_TRUE(form().Timer1->Enabled());
    EXPECT_EQ(form().ModalResult(), 0);
}

} // namespace

// The title screen shown part by part (a tick changes only the sprite's box; the credits move
// two lines) ends up as the whole frame composed anew would be.
TEST_F(TitleScreen, PartlyComposedFramesEqualWholeOnes) {
    form().Show();
    auto shownEqualsWhole = [&](const char* when) {
        // A pass with no waiting presents what the last tick changed, so the backend's last frame
        // is up to date before it is compared.
        Application->processOne(0);
        EXPECT_TRUE(showsTheWholeFrame(form(), backend->lastFrame(form().window()))) << when;
    };
    auto runFor = [&](double ms) {
        const double until = clock.monoMs + ms;
        while (clock.monoMs < until)
            Application->processOne(10);
    };
    // 750 ms gives seven menu ticks, more than one round of the sprite's five phases, so its
    // changes of frame have been painted by then.
    runFor(750.0);
    shownEqualsWhole("on the menu");
    form().Button3Click(nullptr);
    // About twelve credits ticks, each moving the lines and leaving their old places to be
    // repainted.
    runFor(1200.0);
    shownEqualsWhole("during the credits");
}

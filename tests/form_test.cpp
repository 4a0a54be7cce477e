// TCustomForm: building from a definition, its errors, OnCreate, OnResize, showing, modal
// showing and closing, and the events the form hands to its handlers.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "button.h"
#include "image.h"
#include "label.h"
#include "panel.h"
#include "platform_error.h"
#include "timer.h"
#include "virtual_keys.h"
#include "window_fixture.h"

using namespace window_test;

// A form built from the definition the test gives it; its handlers count what they see.
class TTestForm : public TForm {
public:
    using TForm::TForm;
    // These stay null until the form is built. publish() ties each to the component of the same
    // name in the definition, so a test may use them only after create().
    TImage* Image1 = nullptr;
    TPanel* Panel1 = nullptr;
    TLabel* Label1 = nullptr;
    TButton* Button1 = nullptr;
    TTimer* Timer1 = nullptr;

    // Raised by the handlers below. creates goes up before FormCreate can throw, so a failed
    // OnCreate still counts.
    int creates = 0, clicks = 0, ticks = 0;
    std::vector<std::pair<int, int>> imageAtResize; // Image1's size each time OnResize came
    std::vector<int> keys;

    // Static because the form asks for its definition while it is being built, before a test has
    // an object to set anything on. The definition is not owned here and must live until the
    // building is over.
    static inline const FormDefinition* next = nullptr;
    static inline bool throwOnCreate = false;
    // The tick at which the timer handler closes the form. Ticks are counted from 1, so 0 never
    // matches and the form stays open.
    static inline int closeAfterTicks = 0;

protected:
    const FormDefinition* definition() const override { return next; }
    void publish(TPublished& p) override {
        p.field("Image1", Image1);
        p.field("Panel1", Panel1);
        p.field("Label1", Label1);
        p.field("Button1", Button1);
        p.field("Timer1", Timer1);
        p.method("FormCreate", [this](TObject*) {
            ++creates;
            if (throwOnCreate)
                throw EPlatformError("cannot load picture \"background_entity.png\": file not found");
        });
        // Reads Image1 unchecked, so the event must come after the fields are bound. The size it
        // stores shows whether the aligned image was laid out before OnResize came.
        p.method("FormResize",
                 [this](TObject*) { imageAtResize.emplace_back(Image1->Width(), Image1->Height()); });
        p.method("Button1Click", [this](TObject*) { ++clicks; });
        p.method("Timer1Timer", [this](TObject*) {
            // Compares for equality after counting, so Close() is called on one tick alone: with
            // closeAfterTicks 3, ticks 1 and 2 pass and the third closes.
            if (++ticks == closeAfterTicks) Close();
        });
        p.keyMethod("FormKeyDown", [this](TObject*, std::uint16_t& key, TShiftState) {
            // Stored before the key is zeroed, otherwise every entry in keys would be 0.
            keys.push_back(key);
            key = 0; // a handler may change its copy of the key
        });
    }
};

// A form class without a definition of its own.
class TBareForm : public TForm {
public:
    using TForm::TForm;
};

namespace {

// Gives a fresh copy on each call, so a test can spoil its own. Tests reach the components by
// position: 0 Image1, 1 Panel1, 2 Label1, 3 Button1, 4 Timer1. A new component belongs at the end,
// or those indexes point at the wrong one. Panel1 stands before Label1, which names it as parent.
// No Visible is stored, so the form starts hidden.
FormDefinition sample() {
    return {
        "TTestForm",
        {{"Left", "238"},
         {"Top", "3"},
         {"Width", "400"},
         {"Height", "300"},
         {"ClientWidth", "400"},
         {"ClientHeight", "300"},
         {"Caption", "Test"},
         {"BorderStyle", "bsNone"},
         {"Color", std::to_string(kFormColor)},
         {"LCLVersion", "1.6.2.0"},
         {"OnCreate", "FormCreate"},
         {"OnResize", "FormResize"},
         {"OnKeyDown", "FormKeyDown"}},
        {
            {"TImage",
             "Image1",
             "",
             {{"Left", "5"},
              {"Top", "5"},
              {"Width", "10"},
              {"Height", "10"},
              {"Align", "alClient"},
              {"Stretch", "True"},
              {"Transparent", "True"}}},
            {"TPanel",
             "Panel1",
             "",
             {{"Left", "300"}, {"Top", "0"}, {"Width", "100"}, {"Height", "298"}, {"TabOrder", "0"}}},
            {"TLabel",
             "Label1",
             "Panel1",
             {{"Caption", "Wait..."}, // before its font: the label still measures in that font
              {"Left", "20"},
              {"Top", "8"},
              {"Width", "107"},
              {"Height", "41"},
              {"Font.Name", "Elephant"},
              {"Font.Height", "-32"},
              {"Font.Color", "213"},
              {"Font.Style", "[fsBold]"},
              {"Font.CharSet", "204"},
              {"Font.Pitch", "fpVariable"},
              {"Font.Quality", "fqDraft"},
              {"ParentColor", "False"},
              {"ParentFont", "False"}}},
            {"TButton",
             "Button1",
             "",
             {{"Left", "16"},
              {"Top", "16"},
              {"Width", "99"},
              {"Height", "26"},
              {"Caption", "Start Game"},
              {"Color", "14089982"},
              {"TabOrder", "1"},
              {"OnClick", "Button1Click"}}},
            {"TTimer", "Timer1", "", {{"Enabled", "False"}, {"Interval", "100"}, {"OnTimer", "Timer1Timer"}}},
        }};
}

// Sets a stored property, adding it when the definition has none of that name.
void store(std::vector<PropertyDef>& properties, const std::string& name, const std::string& value) {
    for (PropertyDef& p : properties)
        if (p.name == name) {
            // Overwrites in place, so the property keeps its position among the others and the
            // name does not occur twice.
            p.value = value;
            return;
        }
    properties.push_back({name, value});
}

// Holds the definition that each new form is built from. A test changes def first and calls
// create() afterwards; a change made later does not alter a form already built.
class FormTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        def = sample();
        // The statics outlive a test, so all three are set again here. next points at def itself,
        // which is why a test can edit or reassign def without setting next again.
        TTestForm::next = &def;
        TTestForm::throwOnCreate = false;
        TTestForm::closeAfterTicks = 0;
    }
    // Also hands over &made, so the form is reachable through the fixture as well as the return
    // value. A second call makes made point to the newer form.
    TTestForm* create() { return TCustomForm::Create<TTestForm>(nullptr, &made); }
    const platform::HeadlessBackend::Window& window(const TCustomForm& f) {
        // The backend gives null for a window it does not know, so call this only once the form
        // has its window, as after Show().
        return *backend->window(f.window());
    }

    FormDefinition def;
    TTestForm* made = nullptr;
};

TEST_F(FormTest, BuildsItsControlsFromTheDefinitionAndBindsFieldsAndEvents) {
    TTestForm* form = create();
    ASSERT_EQ(made, form);
    EXPECT_EQ(form->creates, 1);
    EXPECT_EQ(form->Caption(), "Test");
    EXPECT_EQ(form->BorderStyle, bsNone);
    EXPECT_EQ(form->Color, kFormColor);
    EXPECT_EQ(form->Left(), 238);
    EXPECT_EQ(form->Width(), 400);
    EXPECT_FALSE(form->showing());

    // The components come in the order of the definition, with Label1 in the same list although it
    // sits on Panel1: the form owns all five, and only the parent differs.
    ASSERT_EQ(form->Components().size(), 5u);
    const char* order[] = {"Image1", "Panel1", "Label1", "Button1", "Timer1"};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(form->Components()[i]->Name(), order[i]);
    ASSERT_TRUE(form->Image1 && form->Panel1 && form->Label1 && form->Button1 && form->Timer1);
    EXPECT_EQ(form->Label1->Parent(), form->Panel1);
    EXPECT_EQ(form->Label1->Owner(), form);

    EXPECT_EQ(form->Image1->Width(), 400); // aligned: the design bounds do not hold
    EXPECT_EQ(form->Image1->Height(), 300);
    EXPECT_TRUE(form->Image1->Stretch());
    EXPECT_TRUE(form->Image1->Transparent());
    EXPECT_EQ(form->Panel1->Color(), kFormColor);
    EXPECT_EQ(form->Label1->Font().Name, "Elephant");
    EXPECT_TRUE(form->Label1->Font().Bold);
    EXPECT_EQ(form->Label1->Font().Color, 213u);
    EXPECT_EQ(form->Label1->Caption(), "Wait...");
    // The label sizes itself to its text: "Wait..." is 7 characters in cells 17 wide, so 119
    // replaces the stored 107, and 36 replaces the stored height of 41. Left keeps its stored 20.
    EXPECT_EQ(form->Label1->Width(), 7 * 17);
    EXPECT_EQ(form->Label1->Height(), 36);
    EXPECT_EQ(form->Label1->Left(), 20);
    EXPECT_EQ(form->Button1->Caption(), "Start Game");
    EXPECT_EQ(form->Button1->Color(), 14089982u);
    EXPECT_EQ(form->Button1->TabOrder, 1);
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_EQ(form->Timer1->Interval(), 100u);

    form->Button1->click();
    EXPECT_EQ(form->clicks, 1);
    form->Timer1->SetEnabled(true);
    // With an interval of 100 the timer is due at 100 and 200; the loop ends once the clock
    // reaches 250, before the third tick at 300. That makes 2 ticks.
    while (clock.monoMs < 250)
        Application->processOne();
    EXPECT_EQ(form->ticks, 2);
    EXPECT_TRUE(form->imageAtResize.empty()) << "no OnResize while building";
}

TEST_F(FormTest, AMistakeInTheDefinitionIsAnErrorThatNamesIt) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything; each
        // works only on the definition passed to it.
        void (*spoil)(FormDefinition&);
        // Words that must all occur in the error message, so that it leads to the faulty entry.
        // The rest of the wording is left free.
        std::vector<std::string> named;
    };
    const Case cases[] = {
        {"form property",
         [](FormDefinition& d) { store(d.properties, "Bogus", "1"); },
         {"TTestForm", "Bogus"}},
        {"property of another kind",
         [](FormDefinition& d) { store(d.components[3].properties, "Stretch", "True"); },
         {"Button1", "Stretch"}},
        {"handler",
         [](FormDefinition& d) { store(d.components[3].properties, "OnClick", "NoSuchClick"); },
         {"Button1", "NoSuchClick"}},
        {"key handler",
         [](FormDefinition& d) { store(d.properties, "OnKeyDown", "NoSuchKey"); },
         {"NoSuchKey"}},
        {"class", [](FormDefinition& d) { d.components[0].className = "TEdit"; }, {"Image1", "TEdit"}},
        {"number",
         [](FormDefinition& d) { store(d.components[1].properties, "Left", "12px"); },
         {"Panel1", "12px"}},
        {"boolean",
         [](FormDefinition& d) { store(d.components[4].properties, "Enabled", "yes"); },
         {"Timer1", "yes"}},
        {"parent", [](FormDefinition& d) { d.components[2].parent = "Panel9"; }, {"Label1", "Panel9"}},
        {"picture",
         [](FormDefinition& d) { store(d.components[0].properties, "Picture", "title/none.png"); },
         {"title/none.png"}},
    };
    for (const Case& c : cases) {
        // Starts each case from an unspoiled definition, so that one mistake does not hide the
        // next. The assignment keeps the address of def, which next still points to.
        def = sample();
        c.spoil(def);
        try {
            create();
            // Reached only when create() did not throw. It marks the test as failed but lets the
            // remaining cases run.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EPlatformError& e) {
            for (const std::string& name : c.named)
                EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST_F(FormTest, AClassWithoutADefinitionCannotBeMadeWhenOneIsRequired) {
    EXPECT_NE(TCustomForm::Create<TBareForm>(nullptr), nullptr); // not required: an empty form
    RequireDerivedFormResource = true;
    try {
        TCustomForm::Create<TBareForm>(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const EPlatformError& e) {
        EXPECT_STREQ(e.what(), "form resource for class TBareForm not found");
    }
}

TEST_F(FormTest, ResizeIsRaisedOncePerNewSizeWithAlignedControlsAlreadyResized) {
    TTestForm* form = create();
    using Sizes = std::vector<std::pair<int, int>>;
    // Building the form raised no OnResize, so this first showing accounts for the first entry, at
    // the stored 400 x 300.
    form->Show();
    EXPECT_EQ(form->imageAtResize, (Sizes{{400, 300}})) << "the first showing raises it";
    EXPECT_EQ(window(*form).title, "Test");
    EXPECT_TRUE(window(*form).borderless);
    EXPECT_EQ(window(*form).bounds.left, 238);
    form->Show();
    form->handleEvent({platform::EventKind::Resized, form->window(), 0, false, 0, 0, 0, 400, 300});
    EXPECT_EQ(form->imageAtResize.size(), 1u) << "the same size again";
    // The window reports 500 x 420, which adds one entry. SetHeight(420) then changes nothing and
    // adds none, while SetWidth(640) adds 640 x 420: three entries in all.
    form->handleEvent({platform::EventKind::Resized, form->window(), 0, false, 0, 0, 0, 500, 420});
    form->SetHeight(420);
    form->SetWidth(640);
    EXPECT_EQ(form->imageAtResize, (Sizes{{400, 300}, {500, 420}, {640, 420}}));
    EXPECT_EQ(window(*form).bounds.width, 640) << "a size set in code goes to the window";
}

TEST_F(FormTest, AMaximisedFormTakesTheUsableScreenBeforeItsLayoutRuns) {
    store(def.properties, "WindowState", "wsMaximized");
    backend->setUsableScreenBounds({0, 24, 1366, 744});
    TTestForm* form = create();
    form->Show();
    EXPECT_TRUE(window(*form).maximized);
    EXPECT_EQ(form->Width(), 1366);
    EXPECT_EQ(form->Height(), 744);
    // A single entry: the stored 400 x 300 never reaches the handler, because the form has its
    // maximised size before the first OnResize.
    EXPECT_EQ(form->imageAtResize, (std::vector<std::pair<int, int>>{{1366, 744}}));
}

TEST_F(FormTest, ShowModalRunsUntilCloseThenHidesTheFormAndGivesTwo) {
    // Component 4 is Timer1. It has to run from the start, since its third tick is what calls
    // Close() and lets ShowModal() return.
    store(def.components[4].properties, "Enabled", "True");
    TTestForm::closeAfterTicks = 3;
    TTestForm* form = create();
    EXPECT_EQ(form->ShowModal(), 2);
    EXPECT_EQ(form->ticks, 3);
    EXPECT_FALSE(form->showing());
    EXPECT_FALSE(window(*form).shown);
    EXPECT_FALSE(Application->Terminated());
    EXPECT_GE(backend->presentCount(form->window()), 1) << "the modal loop painted the form";
}

TEST_F(FormTest, ClosingTheMainFormEndsRunAndClosingAnotherHidesIt) {
    store(def.properties, "Visible", "True");
    store(def.components[4].properties, "Enabled", "True");
    TTestForm::closeAfterTicks = 2;
    // The first form made this way becomes the main form, and that is why its Close() on the
    // second tick ends Run().
    Application->CreateForm(made);
    ASSERT_EQ(Application->MainForm(), made);
    EXPECT_TRUE(made->showing()) << "shown after its creation, as stored";
    Application->Run();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(made->ticks, 2);
    EXPECT_EQ(Application->ExitCode(), 0);

    // Clears the terminated state left by the first half, which the last check would otherwise
    // find still set.
    Application->resetForTests();
    // Made through TCustomForm::Create and not Application->CreateForm, so it is not the main
    // form, and a close request only hides it.
    TTestForm* other = create();
    other->Show();
    other->handleEvent({platform::EventKind::CloseRequested, other->window()});
    EXPECT_FALSE(other->showing());
    EXPECT_FALSE(Application->Terminated());
}

TEST_F(FormTest, EveryKeyDownReachesTheHandlerAutoRepeatsIncluded) {
    TTestForm* form = create();
    form->Show();
    const std::pair<int, bool> presses[] = {
        {VK_UP, false}, {VK_UP, true}, {VK_UP, true}, {VK_RETURN, false}, {VK_ESCAPE, false}};
    for (const auto& [key, repeat] : presses)
        backend->pushEvent({platform::EventKind::KeyDown, form->window(), key, repeat});
    // All five presses are queued first and then drained without waiting. The handler zeroes its
    // key each time, yet the three VK_UP entries arrive intact.
    while (backend->pendingEvents() > 0)
        Application->processOne(0);
    EXPECT_EQ(form->keys, (std::vector<int>{VK_UP, VK_UP, VK_UP, VK_RETURN, VK_ESCAPE}));
}

TEST_F(FormTest, AnErrorInOnCreateIsReportedAndTheCreationFinishes) {
    struct Case {
        bool goOn;
        bool shown, terminated;
        int exitCode;
    };
    // Going on shows the form and leaves the exit code at 0; ending leaves it hidden, terminates
    // the application and sets the exit code to 1.
    const Case cases[] = {{true, true, false, 0}, {false, false, true, 1}};
    store(def.properties, "Visible", "True");
    TTestForm::throwOnCreate = true;
    for (const Case& c : cases) {
        Application->resetForTests();
        backend->setErrorAnswer(c.goOn);
        // The backend keeps its errors from one case to the next, so the check is for one more
        // than before and not for a total of one.
        const std::size_t before = backend->errors().size();
        Application->CreateForm(made);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(Application->MainForm(), made);
        ASSERT_EQ(backend->errors().size(), before + 1);
        EXPECT_EQ(backend->errors().back().first, "Pellorin");
        EXPECT_NE(backend->errors().back().second.find("background_entity.png"), std::string::npos);
        EXPECT_EQ(made->showing(), c.shown) << "go on " << c.goOn;
        EXPECT_EQ(Application->Terminated(), c.terminated);
        EXPECT_EQ(Application->ExitCode(), c.exitCode);
        if (c.terminated) Application->Run(); // returns at once, the loop never starts
    }
}

} // namespace

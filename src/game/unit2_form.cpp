// The title screen as designed: a small borderless form shown maximised, its pictures carried
// in the program, components listed in the order they are made (which is also paint order).
#include "unit2.h"

namespace {

// The two menu buttons share a pale yellow face and a dark grey serif caption.
std::vector<PropertyDef> menuButton(const char* top, const char* height, const char* caption,
                                    const char* tabOrder, const char* onClick) {
    // These bounds hold only until FormResize runs, which sets all four anew from the size of
    // Image1. At the designed 369 x 277, Button1 goes from 99 x 26 at (16, 16) to 73 x 27 at (18,
    // 18). The OnClick text has to match a method name that TForm2::publish registers.
    return {{"Left", "16"},
            {"Top", top},
            {"Width", "99"},
            {"Height", height},
            {"Caption", caption},
            {"Color", "14089982"},
            {"Font.CharSet", "RUSSIAN_CHARSET"},
            {"Font.Color", "5395026"},
            {"Font.Height", "-32"},
            {"Font.Name", "Times New Roman"},
            {"Font.Pitch", "fpVariable"},
            {"Font.Quality", "fqDraft"},
            {"ParentFont", "False"},
            {"TabOrder", tabOrder},
            {"OnClick", onClick}};
}

// A picture scaled to its box, its alpha honoured; the background fills the whole form.
std::vector<PropertyDef> picture(const char* left, const char* top, const char* width, const char* height,
                                 const char* name, bool fillsForm = false) {
    std::vector<PropertyDef> props{{"Left", left}, {"Top", top}, {"Width", width}, {"Height", height}};
    // FormResize takes its W and H from Image1 but never places Image1 itself. Without this
    // alignment the background would keep its designed 369 x 277, and the whole layout would be
    // worked out from that size on a larger screen.
    if (fillsForm) props.push_back({"Align", "alClient"});
    props.push_back({"Stretch", "True"});
    props.push_back({"Transparent", "True"});
    // The name is a key, not a path to open here: it must be one that registerTitlePictures has
    // registered, which the form's constructor sees to.
    props.push_back({"Picture", name});
    return props;
}

// The credits lines: serif text of their own size, drawn without a background.
std::vector<PropertyDef> creditsLine(const char* left, const char* top, const char* width, const char* height,
                                     const char* fontHeight, const char* caption) {
    // The caption is only design text, since creditsTick overwrites it from About and AboutStaff
    // on each tick. Top is a starting value too: FormResize sets it, then the roll lowers it by 10
    // a tick.
    return {{"Left", left},
            {"Top", top},
            {"Width", width},
            {"Height", height},
            {"Font.CharSet", "RUSSIAN_CHARSET"},
            {"Font.Height", fontHeight},
            {"Font.Name", "Times New Roman"},
            {"Font.Pitch", "fpVariable"},
            {"Font.Quality", "fqDraft"},
            {"ParentColor", "False"},
            {"ParentFont", "False"},
            {"Caption", caption}};
}

FormDefinition makeDefinition() {
    // The order of the components matters because it is also the paint order. The sprite frames
    // come after Image2, which they overlap (rows 168 to 225 as designed), and the two labels come
    // after Image6, so the credits text lies over its backdrop. Component names must match the
    // fields in TForm2::publish.
    return FormDefinition{
        "TForm2",
        {{"Left", "924"},
         {"Top", "175"},
         {"Width", "369"},
         {"Height", "277"},
         {"ClientWidth", "369"},
         {"ClientHeight", "277"},
         {"Align", "alClient"},
         {"BorderStyle", "bsNone"},
         {"WindowState", "wsMaximized"},
         {"Caption", "Form2"},
         {"OnCreate", "FormCreate"},
         {"OnResize", "FormResize"}},
        {
            {"TImage", "Image1", "", picture("0", "0", "369", "277", "title/background.png", true)},
            {"TImage", "Image2", "", picture("136", "168", "90", "90", "title/static.png")},
            {"TImage", "Image3", "", picture("136", "136", "90", "90", "title/sprite1.png")},
            {"TImage", "Image4", "", picture("136", "136", "90", "90", "title/sprite2.png")},
            {"TImage", "Image5", "", picture("136", "136", "90", "90", "title/sprite3.png")},
            {"TButton", "Button1", "", menuButton("16", "26", "Start Game", "0", "Button1Click")},
            {"TButton", "Button2", "", menuButton("48", "24", "Exit", "1", "Button2Click")},
            {"TButton",
             "Button3",
             "",
             {{"Left", "288"},
              {"Top", "248"},
              {"Width", "75"},
              {"Height", "25"},
              {"Caption", "About"},
              {"TabOrder", "2"},
              {"OnClick", "Button3Click"}}},
            {"TImage",
             "Image6",
             "",
             {{"Left", "0"}, {"Top", "0"}, {"Width", "369"}, {"Height", "277"}, {"Align", "alClient"}}},
            {"TLabel", "Label1", "", creditsLine("134", "63", "100", "42", "-37", "Label1")},
            {"TLabel", "Label2", "", creditsLine("135", "86", "131", "55", "-48", "Label2")},
            {"TTimer", "Timer1", "", {{"Interval", "100"}, {"OnTimer", "Timer1Timer"}}},
        }};
}

} // namespace

const FormDefinition& Form2Definition() {
    // Built on the first call and kept until the program ends, because TForm2::definition hands
    // out its address. A definition returned by value would leave that pointer dangling.
    static const FormDefinition form = makeDefinition();
    return form;
}

// The reader of form definitions: values from their text, the components made by class name,
// and each entry handed to the component it belongs to.
#include "form_reader.h"

#include <charconv>

#include "button.h"
#include "form.h"
#include "image.h"
#include "label.h"
#include "panel.h"
#include "platform_error.h"
#include "timer.h"

// Always throws, which is why toBool and the lookups below need no return after it. The message
// starts with the entry's place, as in "form TMain, component Go: ...".
void PropertyReader::fail(const std::string& what) const {
    throw EPlatformError(where_ + ": " + what);
}

// The whole text must be one decimal number that fits an int. "-5" is taken; "12px" stops at the p
// and fails, as do "", "+5", " 5" and a number too large.
int PropertyReader::toInt(const PropertyDef& p) const {
    int v = 0;
    const char* end = p.value.data() + p.value.size();
    const auto [ptr, ec] = std::from_chars(p.value.data(), end, v);
    if (ec != std::errc() || ptr != end || p.value.empty())
        fail("property " + p.name + ": \"" + p.value + "\" is not a whole number");
    return v;
}

bool PropertyReader::toBool(const PropertyDef& p) const {
    if (p.value == "True") return true;
    if (p.value == "False") return false;
    fail("property " + p.name + ": \"" + p.value + "\" is neither True nor False");
}

// A colour without a name here must be a decimal number: "255" is taken, while "clRed" or "$FF"
// ends in toInt's error.
TColor PropertyReader::toColor(const PropertyDef& p) const {
    if (p.value == "clDefault") return clDefault;
    if (p.value == "clBtnFace") return clBtnFace;
    if (p.value == "clWindowText" || p.value == "clBlack") return clWindowText;
    return TColor(toInt(p));
}

TNotifyEvent PropertyReader::handler(const PropertyDef& p) const {
    const auto it = published_.notify_.find(p.value);
    if (it == published_.notify_.end()) fail("no handler \"" + p.value + "\" for " + p.name);
    return it->second;
}

TKeyEvent PropertyReader::keyHandler(const PropertyDef& p) const {
    const auto it = published_.key_.find(p.value);
    if (it == published_.key_.end()) fail("no handler \"" + p.value + "\" for " + p.name);
    return it->second;
}

// The first Font.* entry fixes the starting font and the setter; later calls only change the font
// kept here, and their `current` and `set` go unused. One reader must therefore serve one
// component only.
bool PropertyReader::readFont(const PropertyDef& p, const TFont& current,
                              std::function<void(const TFont&)> set) {
    if (p.name.rfind("Font.", 0) != 0) return false;
    // The font is set once, whole: a label measures its caption anew at each setting.
    if (!font_) {
        // Starting from the control's present font keeps whatever the definition leaves out: with
        // Font.Height alone, name and colour stay.
        font_ = current;
        setFont_ = std::move(set);
    }
    TFont& font = *font_;
    if (p.name == "Font.Name")
        font.Name = p.value;
    else if (p.name == "Font.Height")
        font.Height = toInt(p);
    else if (p.name == "Font.Color")
        font.Color = toColor(p);
    else if (p.name == "Font.Style")
        font.Bold = p.value.find("fsBold") != std::string::npos;
    else if (p.name != "Font.CharSet" && p.name != "Font.Pitch" && p.name != "Font.Quality")
        return false; // (those three change nothing we draw: the backend finds fonts by name)
    return true;
}

// Without a Font.* entry setFont_ is empty and must not be called; font_ tells the two cases
// apart. The steps run in the order they were added.
void PropertyReader::finish() {
    if (font_) setFont_(*font_);
    for (const auto& step : atEnd_)
        step();
}

namespace {

// The form owns the control even when a panel is its parent.
template <class C> TComponent* makeControl(TCustomForm& form, TWinControl* parent) {
    return makeOwned<C>(&form, parent);
}

TComponent* makeTimer(TCustomForm& form, TWinControl*) {
    return makeOwned<TTimer>(&form);
}

// The classes a definition may name.
struct ComponentClass {
    const char* name;
    TComponent* (*make)(TCustomForm& form, TWinControl* parent);
};
constexpr ComponentClass componentClasses[] = {
    {"TImage", makeControl<TImage>}, {"TLabel", makeControl<TLabel>}, {"TButton", makeControl<TButton>},
    {"TPanel", makeControl<TPanel>}, {"TTimer", makeTimer},
};

// Makes one component of the definition, owned by the form, on its parent.
TComponent* makeComponent(TCustomForm& form, const ComponentDef& def, const PropertyReader& r) {
    TWinControl* parent = &form;
    if (!def.parent.empty()) {
        TComponent* named = nullptr;
        for (const auto& c : form.Components())
            if (c->Name() == def.parent) named = c.get();
        // An unknown name and a component that holds no controls, such as a TImage, both give null
        // here and so the same error. Only components already made are searched, so a panel must
        // come before its children in the definition.
        parent = dynamic_cast<TWinControl*>(named);
        if (!parent) r.fail("parent \"" + def.parent + "\" is not a container made before it");
    }
    for (const ComponentClass& kind : componentClasses)
        if (def.className == kind.name) return kind.make(form, parent);
    r.fail("unknown class \"" + def.className + "\"");
}

// An entry that the component refuses throws, so finish is reached only when all were taken.
void readEntries(TComponent& component, const std::vector<PropertyDef>& properties, PropertyReader& r) {
    for (const PropertyDef& p : properties)
        if (!component.readProperty(p, r)) r.unknown(p);
    r.finish();
}

} // namespace

namespace platform {

void readFormDefinition(TCustomForm& form, const FormDefinition& definition, const TPublished& published,
                        const std::string& formName) {
    // The form's own font and waiting steps are finished before its first component exists.
    PropertyReader r("form " + formName, published);
    readEntries(form, definition.properties, r);
    for (const ComponentDef& c : definition.components) {
        PropertyReader cr("form " + formName + ", component " + c.name, published);
        TComponent* made = makeComponent(form, c, cr);
        // Named before the next component is made, since that one may give this name as its
        // parent.
        made->SetName(c.name);
        // A component without a published field is still made. A field of another type than the
        // component becomes null, without an error.
        if (const auto field = published.fields_.find(c.name); field != published.fields_.end())
            field->second(made);
        readEntries(*made, c.properties, cr);
    }
}

} // namespace platform

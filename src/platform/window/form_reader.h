// Form definitions and their reader: the form library's stored form, read into a form and its
// components. Each kind of component reads the properties it takes (its readProperty).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "control.h"

class TCustomForm;

// A form definition as the program carries it: the form's own settings, then its components
// in creation order, each with its stored properties. Values are text, as a designer stores
// them: numbers in decimal, booleans "True"/"False", events the handler's name, pictures the
// name of a picture embedded in the program (see resources.h).
struct PropertyDef {
    std::string name;
    std::string value;
};
struct ComponentDef {
    std::string className; // TImage, TLabel, TButton, TPanel, TTimer
    std::string name;
    std::string parent;                  // empty: the form
    std::vector<PropertyDef> properties; // Left, Top, Width, Height among them
};
struct FormDefinition {
    std::string className;
    std::vector<PropertyDef> properties;
    std::vector<ComponentDef> components;
};

// What a form class publishes to its definition: its component fields and its handlers, by
// name, as the form library finds them through run-time type information.
class TPublished {
public:
    template <class T> void field(const std::string& name, T*& ref) {
        fields_[name] = [&ref](TComponent* c) { ref = dynamic_cast<T*>(c); };
    }
    void method(const std::string& name, TNotifyEvent handler) { notify_[name] = std::move(handler); }
    void keyMethod(const std::string& name, TKeyEvent handler) { key_[name] = std::move(handler); }

    std::map<std::string, std::function<void(TComponent*)>> fields_;
    std::map<std::string, TNotifyEvent> notify_;
    std::map<std::string, TKeyEvent> key_;
};

// Reads the text values of one definition entry (the form or one component), and names the
// entry in every error. A component's readProperty turns the values into its settings.
class PropertyReader {
public:
    PropertyReader(std::string where, const TPublished& published)
        : where_(std::move(where)), published_(published) {}

    [[noreturn]] void fail(const std::string& what) const;
    [[noreturn]] void unknown(const PropertyDef& p) const { fail("unknown property \"" + p.name + "\""); }

    int toInt(const PropertyDef& p) const;
    bool toBool(const PropertyDef& p) const;
    TColor toColor(const PropertyDef& p) const;
    TNotifyEvent handler(const PropertyDef& p) const;
    TKeyEvent keyHandler(const PropertyDef& p) const;

    // A Font.* entry into the font being read, which starts as `current` and goes to `set`
    // once every entry is read, before the steps of atEnd. False when the name is no font's.
    bool readFont(const PropertyDef& p, const TFont& current, std::function<void(const TFont&)> set);
    // Runs `step` once every entry is read (after the font): a label sizes itself to its
    // caption in its font, so its caption waits for the font.
    void atEnd(std::function<void()> step) { atEnd_.push_back(std::move(step)); }
    // Every entry is read: the font, then the waiting steps.
    void finish();

private:
    std::string where_;
    const TPublished& published_;
    std::optional<TFont> font_;
    std::function<void(const TFont&)> setFont_;
    std::vector<std::function<void()>> atEnd_;
};

// The caption of a control, set once every entry is read.
template <class C> bool readCaption(C& control, const PropertyDef& p, PropertyReader& r) {
    if (p.name != "Caption") return false;
    r.atEnd([&control, text = p.value] { control.SetCaption(text); });
    return true;
}

// Caption and Font.* of a control that shows a line of text in a font of its own.
template <class C> bool readTextProperty(C& control, const PropertyDef& p, PropertyReader& r) {
    return readCaption(control, p, r) ||
           r.readFont(p, control.Font(), [&control](const TFont& font) { control.SetFont(font); });
}

namespace platform {
// Builds `form` from its definition: the form's own entries, then each component, made on its
// parent, named, bound to the form's published field and given its entries. Errors name the
// form (as `formName`), the component and the entry.
void readFormDefinition(TCustomForm& form, const FormDefinition& definition, const TPublished& published,
                        const std::string& formName);
} // namespace platform

// TCustomForm: building a form from its definition, its window, its events, modal showing and
// composing its controls into the one frame the backend presents.
#include "form.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <optional>
#include <typeinfo>
#include <utility>

#include "application.h"
#include "button.h"
#include "image.h"
#include "label.h"
#include "panel.h"
#include "picture.h"
#include "resources.h"
#include "timer.h"

bool RequireDerivedFormResource = false;

namespace {

// Reads the text values of one definition entry, and names the entry in every error.
class Reader {
public:
    Reader(std::string where, const TPublished& published)
        : where_(std::move(where)), published_(published) {}

    [[noreturn]] void fail(const std::string& what) const { throw EPlatformError(where_ + ": " + what); }
    [[noreturn]] void unknown(const PropertyDef& p) const { fail("unknown property \"" + p.name + "\""); }

    int toInt(const PropertyDef& p) const {
        int v = 0;
        const char* end = p.value.data() + p.value.size();
        const auto [ptr, ec] = std::from_chars(p.value.data(), end, v);
        if (ec != std::errc() || ptr != end || p.value.empty())
            fail("property " + p.name + ": \"" + p.value + "\" is not a whole number");
        return v;
    }
    bool toBool(const PropertyDef& p) const {
        if (p.value == "True") return true;
        if (p.value == "False") return false;
        fail("property " + p.name + ": \"" + p.value + "\" is neither True nor False");
    }
    TColor toColor(const PropertyDef& p) const {
        if (p.value == "clDefault") return clDefault;
        if (p.value == "clBtnFace") return clBtnFace;
        if (p.value == "clWindowText" || p.value == "clBlack") return clWindowText;
        return TColor(toInt(p));
    }
    TNotifyEvent handler(const PropertyDef& p) const {
        const auto it = published_.notify_.find(p.value);
        if (it == published_.notify_.end()) fail("no handler \"" + p.value + "\" for " + p.name);
        return it->second;
    }
    TKeyEvent keyHandler(const PropertyDef& p) const {
        const auto it = published_.key_.find(p.value);
        if (it == published_.key_.end()) fail("no handler \"" + p.value + "\" for " + p.name);
        return it->second;
    }

private:
    std::string where_;
    const TPublished& published_;
};

// Font.* entries; false when the name is not one of them.
bool applyFont(TFont& font, const PropertyDef& p, const Reader& r) {
    if (p.name == "Font.Name")
        font.Name = p.value;
    else if (p.name == "Font.Height")
        font.Height = r.toInt(p);
    else if (p.name == "Font.Color")
        font.Color = r.toColor(p);
    else if (p.name == "Font.Style")
        font.Bold = p.value.find("fsBold") != std::string::npos;
    else if (p.name == "Font.CharSet" || p.name == "Font.Pitch" || p.name == "Font.Quality")
        return true; // the backend finds fonts by name; these change nothing we draw
    else
        return false;
    return true;
}

// What every control takes; false when the name is not one of them.
bool applyControl(TControl& c, const PropertyDef& p, const Reader& r) {
    if (p.name == "Left")
        c.SetLeft(r.toInt(p));
    else if (p.name == "Top")
        c.SetTop(r.toInt(p));
    else if (p.name == "Width" || p.name == "ClientWidth")
        c.SetWidth(r.toInt(p));
    else if (p.name == "Height" || p.name == "ClientHeight")
        c.SetHeight(r.toInt(p));
    else if (p.name == "Visible")
        c.SetVisible(r.toBool(p));
    else if (p.name == "OnClick")
        c.OnClick = r.handler(p);
    else if (p.name == "Align") {
        if (p.value != "alClient" && p.value != "alNone")
            r.fail("property Align: \"" + p.value + "\" is not supported");
        c.SetAlign(p.value == "alClient" ? alClient : alNone);
    } else if (p.name == "ParentFont" || p.name == "ParentColor")
        r.toBool(p); // fonts and colours are stored in full where they matter
    else
        return false;
    return true;
}

// What one kind of control takes beyond the common ones; false when it takes no such name.
bool applyKind(TControl& c, const PropertyDef& p, const Reader& r) {
    if (auto* image = dynamic_cast<TImage*>(&c)) {
        if (p.name == "Stretch")
            image->SetStretch(r.toBool(p));
        else if (p.name == "Transparent")
            image->SetTransparent(r.toBool(p));
        else if (p.name == "Picture") {
            const platform::EmbeddedData data = platform::findEmbedded(p.value);
            image->Picture().LoadFromMemory(data.data, data.size, p.value);
        } else
            return false;
        return true;
    }
    if (auto* button = dynamic_cast<TButton*>(&c)) {
        if (p.name == "Color")
            button->SetColor(r.toColor(p));
        else if (p.name == "TabOrder")
            button->TabOrder = r.toInt(p);
        else
            return false;
        return true;
    }
    if (auto* panel = dynamic_cast<TPanel*>(&c)) {
        if (p.name == "Color")
            panel->SetColor(r.toColor(p));
        else if (p.name == "ParentColor")
            panel->SetParentColor(r.toBool(p));
        else if (p.name == "TabOrder")
            panel->TabOrder = r.toInt(p);
        else if (p.name == "BevelWidth")
            panel->BevelWidth = r.toInt(p);
        else
            return false;
        return true;
    }
    return false;
}

// A control's entries in their order, except that the font goes before the caption: a label
// sizes itself to its caption in its font.
void applyControlDef(TControl& c, const ComponentDef& def, const Reader& r) {
    auto* label = dynamic_cast<TLabel*>(&c);
    auto* button = dynamic_cast<TButton*>(&c);
    auto* panel = dynamic_cast<TPanel*>(&c);
    std::optional<TFont> font;
    std::optional<std::string> caption;
    for (const PropertyDef& p : def.properties) {
        if (p.name == "Caption" && (label || button || panel)) {
            caption = p.value;
            continue;
        }
        if ((label || button) && p.name.rfind("Font.", 0) == 0) {
            if (!font) font = label ? label->Font() : button->Font();
            if (!applyFont(*font, p, r)) r.unknown(p);
            continue;
        }
        if (!applyKind(c, p, r) && !applyControl(c, p, r)) r.unknown(p);
    }
    if (font && label)
        label->SetFont(*font);
    else if (font)
        button->SetFont(*font);
    if (!caption) return;
    if (label)
        label->SetCaption(*caption);
    else if (button)
        button->SetCaption(*caption);
    else
        panel->SetCaption(*caption);
}

// The form's own entries; `visible` takes the stored Visible, which applies after OnCreate.
void applyFormProperty(TCustomForm& f, const PropertyDef& p, const Reader& r, bool& visible) {
    if (p.name == "Caption")
        f.SetCaption(p.value);
    else if (p.name == "BorderStyle")
        f.BorderStyle = p.value == "bsNone" ? bsNone : bsSizeable;
    else if (p.name == "WindowState")
        f.WindowState = p.value == "wsMaximized" ? wsMaximized : wsNormal;
    else if (p.name == "Visible")
        visible = r.toBool(p);
    else if (p.name == "Color")
        f.Color = r.toColor(p);
    else if (p.name == "KeyPreview")
        f.KeyPreview = r.toBool(p);
    else if (p.name == "OnCreate")
        f.OnCreate = r.handler(p);
    else if (p.name == "OnResize")
        f.OnResize = r.handler(p);
    else if (p.name == "OnKeyDown")
        f.OnKeyDown = r.keyHandler(p);
    else if (p.name == "Align" || p.name == "LCLVersion" || p.name == "Position")
        return; // a top-level window has nothing to align to; the rest records the designer
    else if (!applyControl(f, p, r))
        r.unknown(p);
}

void applyTimerDef(TTimer& t, const ComponentDef& def, const Reader& r) {
    for (const PropertyDef& p : def.properties) {
        if (p.name == "Interval")
            t.SetInterval(unsigned(std::max(r.toInt(p), 0)));
        else if (p.name == "Enabled")
            t.SetEnabled(r.toBool(p));
        else if (p.name == "OnTimer")
            t.OnTimer = r.handler(p);
        else if (p.name == "Left" || p.name == "Top")
            r.toInt(p); // where the designer put the timer's icon
        else
            r.unknown(p);
    }
}

// Makes one component of the definition, owned by the form, on its parent.
TComponent* makeComponent(TCustomForm& form, const ComponentDef& def, const Reader& r) {
    TWinControl* parent = &form;
    if (!def.parent.empty()) {
        TComponent* named = nullptr;
        for (const auto& c : form.Components())
            if (c->Name() == def.parent) named = c.get();
        parent = dynamic_cast<TWinControl*>(named);
        if (!parent) r.fail("parent \"" + def.parent + "\" is not a container made before it");
    }
    if (def.className == "TImage") return makeOwned<TImage>(&form, parent);
    if (def.className == "TLabel") return makeOwned<TLabel>(&form, parent);
    if (def.className == "TButton") return makeOwned<TButton>(&form, parent);
    if (def.className == "TPanel") return makeOwned<TPanel>(&form, parent);
    if (def.className == "TTimer") return makeOwned<TTimer>(&form);
    r.fail("unknown class \"" + def.className + "\"");
    return nullptr; // not reached: fail() throws
}

std::string demangled(const char* name) {
    int status = 0;
    char* text = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = status == 0 && text ? text : name;
    std::free(text);
    return result;
}

} // namespace

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner, nullptr) {
    SetVisible(false); // a form is hidden until it is shown
    SetBounds(0, 0, 320, 240);
    Application->forms_.push_back(this);
}

TCustomForm::~TCustomForm() {
    // The controls go first, while the form they reach through their parents is still whole.
    destroyComponents();
    auto& forms = Application->forms_;
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
    // At the program's end the backend may be gone already; a window of a backend that a
    // test has replaced is not ours to close.
    if (window_ && !Application->destroying_ && platform::hasBackend() &&
        &platform::backend() == windowBackend_)
        platform::backend().windowSystem().destroyWindow(window_);
}

std::string TCustomForm::className() const {
    return demangled(typeid(*this).name());
}

void TCustomForm::SetCaption(const std::string& text) {
    caption_ = text;
}

void TCustomForm::controlGone(TControl* control) {
    if (pressed_ == control) pressed_ = nullptr;
}

void TCustomForm::build() {
    const FormDefinition* def = definition();
    if (!def) {
        if (RequireDerivedFormResource)
            throw EPlatformError("form resource for class " + className() + " not found");
        return;
    }
    struct Building {
        bool& flag;
        explicit Building(bool& f) : flag(f) { flag = true; }
        ~Building() { flag = false; }
    } building(building_);
    TPublished published;
    publish(published);
    const std::string formName = def->className.empty() ? className() : def->className;
    const Reader r("form " + formName, published);
    for (const PropertyDef& p : def->properties)
        applyFormProperty(*this, p, r, visibleAfterCreate_);
    for (const ComponentDef& c : def->components) {
        const Reader cr("form " + formName + ", component " + c.name, published);
        TComponent* made = makeComponent(*this, c, cr);
        made->SetName(c.name);
        if (const auto field = published.fields_.find(c.name); field != published.fields_.end())
            field->second(made);
        if (auto* timer = dynamic_cast<TTimer*>(made))
            applyTimerDef(*timer, c, cr);
        else
            applyControlDef(*static_cast<TControl*>(made), c, cr);
    }
}

void TCustomForm::afterCreate() {
    created_ = true;
    // An error in OnCreate does not stop the creation: the user is told and chooses to go on,
    // or the program ends.
    if (OnCreate) Application->runHandler([&] { OnCreate(this); });
    if (visibleAfterCreate_ && !Application->Terminated()) Show();
}

namespace platform {

void adoptUnownedForm(std::unique_ptr<TCustomForm> form) {
    Application->adoptForm(std::move(form));
}

void buildAndCreate(TCustomForm& form) {
    form.build();
    form.afterCreate();
}

} // namespace platform

void TCustomForm::Show() {
    if (Visible())
        showWindowNow(); // shown again: the window system's size is read back once more
    else
        SetVisible(true);
}

void TCustomForm::Hide() {
    SetVisible(false);
}

void TCustomForm::visibleChanged() {
    if (Visible())
        showWindowNow();
    else
        hideWindowNow();
}

void TCustomForm::showWindowNow() {
    platform::WindowSystem& b = platform::backend().windowSystem();
    if (!window_) {
        window_ = b.createWindow(caption_, {Left(), Top(), Width(), Height()}, BorderStyle == bsNone);
        windowBackend_ = &platform::backend();
    }
    b.showWindow(window_, WindowState == wsMaximized);
    showing_ = true;
    // The layout must see the size the window really got (maximised: the usable screen).
    applyWindowBounds(b.windowBounds(window_));
    raiseResizeIfChanged();
    compositor_.changedAll();
}

void TCustomForm::hideWindowNow() {
    if (window_ && showing_) platform::backend().windowSystem().hideWindow(window_);
    showing_ = false;
}

void TCustomForm::applyWindowBounds(const platform::Bounds& bounds) {
    if (bounds.width <= 0 && bounds.height <= 0) return; // the window system gave no size: keep ours
    applyingWindowBounds_ = true;
    SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
    applyingWindowBounds_ = false;
}

void TCustomForm::applyClientSize(int width, int height) {
    applyingWindowBounds_ = true;
    SetBounds(Left(), Top(), width, height);
    applyingWindowBounds_ = false;
}

void TCustomForm::boundsChanged() {
    TWinControl::boundsChanged(); // aligned children first: OnResize sees them at the new size
    if (window_ && showing_ && !applyingWindowBounds_)
        platform::backend().windowSystem().setWindowBounds(window_, {Left(), Top(), Width(), Height()});
    raiseResizeIfChanged();
}

void TCustomForm::raiseResizeIfChanged() {
    if (!created_ || building_ || (Width() == lastResizeW_ && Height() == lastResizeH_)) return;
    lastResizeW_ = Width();
    lastResizeH_ = Height();
    if (OnResize) Application->runHandler([&] { OnResize(this); });
}

int TCustomForm::ShowModal() {
    modal_ = true;
    modalResult_ = 0;
    Application->modal_.push_back(this);
    Show();
    Application->runUntil([this] { return modalResult_ != 0; });
    auto& loops = Application->modal_;
    loops.erase(std::remove(loops.begin(), loops.end(), this), loops.end());
    Hide();
    modal_ = false;
    return modalResult_;
}

void TCustomForm::Close() {
    if (modal_)
        SetModalResult(2);
    else if (Application->MainForm() == this)
        Application->Terminate();
    else
        Hide();
}

void TCustomForm::handleEvent(const platform::Event& event) {
    switch (event.kind) {
    case platform::EventKind::KeyDown:
        if (OnKeyDown) {
            std::uint16_t key = std::uint16_t(event.key);
            OnKeyDown(this, key, 0);
        }
        break;
    case platform::EventKind::MouseDown:
        pressMouse(event);
        break;
    case platform::EventKind::MouseUp:
        releaseMouse(event);
        break;
    case platform::EventKind::Resized:
        applyClientSize(event.width, event.height);
        compositor_.changedAll(); // the window's memory may be new, even at the old address
        break;
    case platform::EventKind::CloseRequested:
        Close();
        break;
    case platform::EventKind::None:
    case platform::EventKind::Quit:
        break;
    default:
        compositor_.changedAll(); // anything else the window system says: show the frame again
        break;
    }
}

void TCustomForm::pressMouse(const platform::Event& event) {
    if (event.button == 1) pressed_ = controlAt(event.x, event.y);
}

void TCustomForm::releaseMouse(const platform::Event& event) {
    if (event.button != 1) return;
    TControl* pressed = pressed_;
    pressed_ = nullptr;
    // A click is a press and a release on the same control.
    if (pressed && controlAt(event.x, event.y) == pressed) pressed->click();
}

void TCustomForm::paintSelf(TCanvas& canvas, int x, int y, const TRect& clip) {
    const TRect area = intersect(clip, TRect{x, y, x + Width(), y + Height()});
    if (!isEmpty(area)) canvas.FillRect(area, Color);
}

void TCustomForm::invalidateRect(const TRect& rect) {
    compositor_.changed(intersect(rect, TRect{0, 0, Width(), Height()}));
}

void TCustomForm::compose() {
    compositor_.composeWhole(*this, Width(), Height(), Color);
}

void TCustomForm::repaintIfNeeded() {
    if (showing_ && window_) compositor_.present(window_, *this, Width(), Height(), Color, needsRepaint());
}

// TCustomForm: its own entries of its definition (form_reader.cpp reads the rest), its window,
// its events, modal showing and composing its controls into the one frame the backend presents.
#include "form.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <typeinfo>
#include <utility>

#include "application.h"
#include "platform_error.h"

using platform::intersect;
using platform::isEmpty;
using platform::pixelFromColor;

bool RequireDerivedFormResource = false;

namespace {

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
    platform::readFormDefinition(*this, *def, published,
                                 def->className.empty() ? className() : def->className);
}

bool TCustomForm::readProperty(const PropertyDef& p, PropertyReader& r) {
    if (p.name == "Caption")
        SetCaption(p.value);
    else if (p.name == "BorderStyle")
        BorderStyle = p.value == "bsNone" ? bsNone : bsSizeable;
    else if (p.name == "WindowState")
        WindowState = p.value == "wsMaximized" ? wsMaximized : wsNormal;
    else if (p.name == "Visible")
        visibleAfterCreate_ = r.toBool(p);
    else if (p.name == "Color")
        Color = r.toColor(p);
    else if (p.name == "KeyPreview")
        KeyPreview = r.toBool(p);
    else if (p.name == "OnCreate")
        OnCreate = r.handler(p);
    else if (p.name == "OnResize")
        OnResize = r.handler(p);
    else if (p.name == "OnKeyDown")
        OnKeyDown = r.keyHandler(p);
    else if (p.name == "Align" || p.name == "LCLVersion" || p.name == "Position")
        return true; // a top-level window has nothing to align to; the rest records the designer
    else
        return TWinControl::readProperty(p, r);
    return true;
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

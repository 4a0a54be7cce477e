// TCustomForm / TForm: a top-level window built from its form definition, with OnCreate,
// OnResize, OnKeyDown, modal showing and closing. Its compositor makes the form's frame from
// its controls and hands it to the backend.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "backend.h"
#include "compositor.h"
#include "control.h"
#include "form_reader.h"

enum TFormBorderStyle { bsNone, bsSizeable };
enum TWindowState { wsNormal, wsMaximized };

// Set True at start-up: a form class without a definition of its own cannot be created.
extern bool RequireDerivedFormResource;

class TCustomForm;
namespace platform {
void buildAndCreate(TCustomForm& form);
} // namespace platform

class TCustomForm : public TWinControl {
public:
    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;

    // Makes a form of class F: builds it from its definition, binds its events, runs
    // OnCreate (an error raised there goes to Application->HandleException and the creation
    // finishes), then shows it if its definition says Visible. `ref` is set before the
    // building begins. The form is owned by `owner`, or by the application when null.
    template <class F> static F* Create(TComponent* owner, F** ref = nullptr);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& text);
    TFormBorderStyle BorderStyle = bsSizeable;
    TWindowState WindowState = wsNormal;
    bool KeyPreview = false;
    TColor Color = clBtnFace;

    TNotifyEvent OnCreate;
    TNotifyEvent OnResize;
    TKeyEvent OnKeyDown;

    void Show();
    void Hide();
    // Shows the form and runs the message loop until ModalResult is not 0; then hides the
    // form and returns the result.
    int ShowModal();
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int r) { modalResult_ = r; }
    // On a modally shown form: ModalResult 2. On the main form: ends the application.
    // Otherwise hides the form.
    void Close();
    bool showing() const { return showing_; }

    // Called by the message loop.
    void handleEvent(const platform::Event& event);
    // Composes and presents a frame when something changed since the last one.
    void repaintIfNeeded();
    void invalidateFrame() { compositor_.changedAll(); }
    // Only `rect` (client coordinates) needs painting anew.
    void invalidateRect(const TRect& rect);
    // The last composed frame (tests read its pixels).
    const TBitmap& frame() const { return compositor_.frame(); }
    platform::WindowId window() const { return window_; }
    // Composes the frame now, without presenting it.
    void compose();

    TCustomForm* asForm() override { return this; }
    // The class name that errors about the form's definition give: the C++ class's own name
    // unless a form class says otherwise.
    virtual std::string className() const;
    // A control of this form is being freed: forget it.
    void controlGone(TControl* control);
    // The form's own entries of its definition: Caption, BorderStyle, WindowState, Visible
    // (which applies after OnCreate), Color, KeyPreview, its events and a control's bounds.
    bool readProperty(const PropertyDef& p, PropertyReader& r) override;

    // Moves whenever a control of this form is made, freed, moved, resized, shown or hidden,
    // so that what one remembers of the form's layout can be checked cheaply.
    std::uint64_t layoutGeneration() const { return layoutGeneration_; }
    void layoutChanged() { ++layoutGeneration_; }

protected:
    // The form's definition; none by default.
    virtual const FormDefinition* definition() const { return nullptr; }
    // Publishes the form's fields and handlers to its definition.
    virtual void publish(TPublished&) {}
    void paintSelf(TCanvas& canvas, int x, int y, const TRect& clip) override;
    void boundsChanged() override;
    void visibleChanged() override;

private:
    void build();
    void afterCreate();
    void applyClientSize(int width, int height);
    void raiseResizeIfChanged();
    void showWindowNow();
    void hideWindowNow();
    void applyWindowBounds(const platform::Bounds& bounds);
    void pressMouse(const platform::Event& event);
    void releaseMouse(const platform::Event& event);
    std::string caption_;
    platform::WindowId window_ = 0;
    bool showing_ = false;
    bool modal_ = false;
    int modalResult_ = 0;
    TCompositor compositor_;
    std::uint64_t layoutGeneration_ = 0;
    bool building_ = false;
    int lastResizeW_ = -1, lastResizeH_ = -1;
    TControl* pressed_ = nullptr;
    bool visibleAfterCreate_ = false;
    bool created_ = false;                             // built: from now on size changes raise OnResize
    bool applyingWindowBounds_ = false;                // the size comes from the window: do not send it back
    const platform::Backend* windowBackend_ = nullptr; // the backend that made window_
    friend class TApplication;
    friend void platform::buildAndCreate(TCustomForm& form);
};

class TForm : public TCustomForm {
public:
    using TCustomForm::TCustomForm;
};

// --- implementation of the template ---
namespace platform {
// Registers a form made with no owner with the application (which frees it at the end).
void adoptUnownedForm(std::unique_ptr<TCustomForm> form);
void buildAndCreate(TCustomForm& form);
} // namespace platform

template <class F> F* TCustomForm::Create(TComponent* owner, F** ref) {
    auto made = std::make_unique<F>(owner);
    F* raw = made.get();
    if (ref) *ref = raw;
    if (owner)
        TComponentOwnership::adopt(*owner, std::move(made));
    else
        platform::adoptUnownedForm(std::move(made));
    platform::buildAndCreate(*raw);
    return raw;
}

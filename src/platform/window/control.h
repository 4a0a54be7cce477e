// TControl and TWinControl: bounds, visibility, alignment, paint order and clicks; TFont.
// Graphic controls paint on their parent in creation order; windowed controls lie above them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"
#include "object.h"

class TWinControl;
class TCustomForm;

enum TAlign { alNone, alClient };

// Colour values with a meaning of their own, as the form library has them.
constexpr TColor clDefault = 0x20000000; // "the platform's default" (text: black)
constexpr TColor clBtnFace = 0x00F0F0F0; // default form, panel and button face
constexpr TColor clWindowText = 0x00000000;

struct TFont {
    std::string Name = "default";
    int Height = 0; // negative: em height in pixels; 0: the platform's default (15 px)
    TColor Color = clDefault;
    bool Bold = false;
    int pixelHeight() const { return Height < 0 ? -Height : (Height > 0 ? Height : 15); }
};

class TControl : public TComponent {
public:
    TControl(TComponent* owner, TWinControl* parent);
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    virtual bool isWindowed() const { return false; }

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Each sets one bound and keeps the other three; negative sizes are taken as 0.
    void SetLeft(int v);
    void SetTop(int v);
    void SetWidth(int v);
    void SetHeight(int v);
    void SetBounds(int left, int top, int width, int height);

    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    TAlign Align() const { return align_; }
    void SetAlign(TAlign a);

    TNotifyEvent OnClick;

    // Paints the control with its top-left corner at (x, y) of `canvas`, clipped by `clip`.
    virtual void paint(TCanvas& canvas, int x, int y, const TRect& clip) = 0;
    // True when painting at (x, y) sets every pixel of `area` to an opaque colour, so that what
    // lies beneath need not be painted first.
    virtual bool coversOpaquely(const TRect& /*area*/, int /*x*/, int /*y*/) const { return false; }
    // Asks the form to compose and present a new frame: of this control, or only of the part
    // `area` (in the control's own coordinates).
    void invalidate();
    void invalidate(const TRect& area);
    TCustomForm* form();
    // This control as a form, or null: the top of every control chain is a form.
    virtual TCustomForm* asForm() { return nullptr; }
    // Called by the form when the mouse was pressed and released on this control.
    virtual void click();
    // True when something the control shows changed behind its back (a picture reloaded),
    // so the form must compose a new frame although nobody invalidated it.
    virtual bool needsRepaint() const { return false; }
    // Bounds, Visible, Align, OnClick.
    bool readProperty(const PropertyDef& p, PropertyReader& r) override;
    // The parts of the control its form can show, in its own coordinates: inside every
    // parent's client area, and for a graphic control not under the opaque face of a visible
    // windowed sibling. Whether the control and its parents are visible is left out.
    std::vector<TRect> uncoveredParts() const;

protected:
    // Bounds changed (for alignment of children and cached renderings).
    virtual void boundsChanged() {}
    // Visible changed (a form shows or hides its window).
    virtual void visibleChanged() {}

private:
    void setBoundsRaw(int left, int top, int width, int height);
    template <class F> void eachUncovered(const TRect& area, std::size_t first, F& fn) const;
    // Tells the form of `control` that what it can show of its controls may have changed.
    static void layoutMoved(TControl* control);
    TWinControl* parent_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    TAlign align_ = alNone;
    friend class TWinControl;
};

// A control with children: graphic children painted in creation order, windowed ones above.
class TWinControl : public TControl {
public:
    TWinControl(TComponent* owner, TWinControl* parent);
    ~TWinControl() override;
    bool isWindowed() const override { return true; }

    const std::vector<TControl*>& Controls() const { return children_; }
    // Lays out alClient children to fill the client area.
    void realign();
    // The visible control under (x, y) in this control's coordinates: the topmost windowed
    // child first, then the topmost graphic child; this control itself when none is hit.
    TControl* controlAt(int x, int y);
    void paint(TCanvas& canvas, int x, int y, const TRect& clip) override;
    bool needsRepaint() const override;

    void SetDoubleBuffered(bool) {} // we always compose off screen

protected:
    void boundsChanged() override { realign(); }
    // Paints this control's own face before its children.
    virtual void paintSelf(TCanvas&, int, int, const TRect&) {}

private:
    std::vector<TControl*> children_;
    friend class TControl;
};

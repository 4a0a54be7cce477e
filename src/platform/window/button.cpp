// TButton: a flat face in its colour with a one-pixel darker border and the caption centred.
#include "button.h"

#include "backend.h"
#include "form_reader.h"

using platform::intersect;
using platform::isEmpty;

namespace {

// Each channel taken down to a little over half: a border that reads on any face colour.
TColor darker(TColor c) {
    TColor out = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        out |= (((c >> shift) & 0xFFu) * 9 / 16) << shift;
    return out;
}

void fillClipped(TCanvas& canvas, const TRect& rect, const TRect& clip, TColor color) {
    const TRect r = intersect(rect, clip);
    if (!isEmpty(r)) canvas.FillRect(r, color);
}

} // namespace

TButton::TButton(TComponent* owner, TWinControl* parent) : TWinControl(owner, parent) {}

void TButton::SetCaption(const std::string& text) {
    if (text == caption_) return;
    caption_ = text;
    renderedValid_ = false;
    invalidate();
}

void TButton::SetColor(TColor c) {
    color_ = c;
    invalidate();
}

void TButton::SetFont(const TFont& font) {
    font_ = font;
    renderedValid_ = false;
    invalidate();
}

void TButton::paintSelf(TCanvas& canvas, int x, int y, const TRect& clip) {
    const int w = Width(), h = Height();
    const TColor face = color_ == clDefault ? clBtnFace : color_;
    fillClipped(canvas, TRect{x, y, x + w, y + h}, clip, face);
    const TColor edge = darker(face);
    fillClipped(canvas, TRect{x, y, x + w, y + 1}, clip, edge);
    fillClipped(canvas, TRect{x, y + h - 1, x + w, y + h}, clip, edge);
    fillClipped(canvas, TRect{x, y, x + 1, y + h}, clip, edge);
    fillClipped(canvas, TRect{x + w - 1, y, x + w, y + h}, clip, edge);
    if (caption_.empty()) return;
    if (!renderedValid_) {
        const TColor ink = font_.Color == clDefault ? clWindowText : font_.Color;
        rendered_ = platform::backend().text().renderText(caption_,
                                                          {font_.Name, font_.pixelHeight(), font_.Bold}, ink);
        renderedValid_ = true;
    }
    // The caption stays inside the border, even when the button is too small for it.
    const TRect inner = intersect(clip, TRect{x + 1, y + 1, x + w - 1, y + h - 1});
    canvas.Draw(x + (w - rendered_.Width()) / 2, y + (h - rendered_.Height()) / 2, rendered_, inner, false);
}

bool TButton::readProperty(const PropertyDef& p, PropertyReader& r) {
    if (p.name == "Color")
        SetColor(r.toColor(p));
    else if (p.name == "TabOrder")
        TabOrder = r.toInt(p);
    else
        return readTextProperty(*this, p, r) || TWinControl::readProperty(p, r);
    return true;
}

// TPanel: its colour, a raised outer bevel (light top and left, dark bottom and right) and an
// optional centred caption; its children are painted on it.
#include "panel.h"

#include "backend.h"
#include "form.h"
#include "form_reader.h"

using platform::intersect;
using platform::isEmpty;

namespace {

constexpr TColor kBevelLight = 0x00FFFFFF;
constexpr TColor kBevelDark = 0x00A0A0A0;

void fillClipped(TCanvas& canvas, const TRect& rect, const TRect& clip, TColor color) {
    const TRect r = intersect(rect, clip);
    if (!isEmpty(r)) canvas.FillRect(r, color);
}

} // namespace

TPanel::TPanel(TComponent* owner, TWinControl* parent) : TWinControl(owner, parent) {}

TColor TPanel::Color() const {
    // A panel that follows its parent asks again at each call, so a new form colour needs no
    // copying into panels. Nested panels recurse upwards until one has its own colour or the form
    // is reached; without a parent, or under another kind of parent, color_ is used.
    if (!parentColor_ || !Parent()) return color_;
    if (TCustomForm* f = Parent()->asForm()) return f->Color;
    if (const auto* p = dynamic_cast<const TPanel*>(Parent())) return p->Color();
    return color_;
}

void TPanel::SetColor(TColor c) {
    color_ = c;
    // Color and ParentColor override each other, so the one set last wins. SetParentColor(true)
    // leaves color_ stored, and a later SetParentColor(false) brings it back.
    parentColor_ = false;
    invalidate();
}

void TPanel::SetParentColor(bool v) {
    parentColor_ = v;
    invalidate();
}

void TPanel::SetCaption(const std::string& text) {
    if (text == caption_) return;
    caption_ = text;
    renderedValid_ = false;
    invalidate();
}

void TPanel::paintSelf(TCanvas& canvas, int x, int y, const TRect& clip) {
    const int w = Width(), h = Height();
    fillClipped(canvas, TRect{x, y, x + w, y + h}, clip, Color());
    // Each pass draws a ring one pixel further in, and the size tests stop it where opposite sides
    // meet. With w = 5, h = 20 and BevelWidth 4, rings 0, 1 and 2 are drawn, and 2 * 3 < 5 ends
    // the loop.
    for (int i = 0; i < BevelWidth && 2 * i < w && 2 * i < h; ++i) {
        fillClipped(canvas, TRect{x + i, y + i, x + w - i, y + i + 1}, clip, kBevelLight);
        fillClipped(canvas, TRect{x + i, y + i, x + i + 1, y + h - i}, clip, kBevelLight);
        // The dark strips come after the light ones and overwrite the pixels they share, so the
        // top right and bottom left corners of each ring are dark.
        fillClipped(canvas, TRect{x + i, y + h - i - 1, x + w - i, y + h - i}, clip, kBevelDark);
        fillClipped(canvas, TRect{x + w - i - 1, y + i, x + w - i, y + h - i}, clip, kBevelDark);
    }
    if (caption_.empty()) return;
    if (!renderedValid_) {
        rendered_ = platform::backend().text().renderText(caption_, {"default", 15, false}, clWindowText);
        renderedValid_ = true;
    }
    // A caption 40 wide in a panel 100 wide starts at x + 30; one 140 wide starts at x - 20.
    canvas.Draw(x + (w - rendered_.Width()) / 2, y + (h - rendered_.Height()) / 2, rendered_, clip, false);
}

bool TPanel::readProperty(const PropertyDef& p, PropertyReader& r) {
    if (p.name == "Color")
        SetColor(r.toColor(p));
    else if (p.name == "ParentColor")
        SetParentColor(r.toBool(p));
    else if (p.name == "TabOrder")
        TabOrder = r.toInt(p);
    else if (p.name == "BevelWidth")
        BevelWidth = r.toInt(p);
    else
        return readCaption(*this, p, r) || TWinControl::readProperty(p, r);
    return true;
}

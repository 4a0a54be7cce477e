// TLabel: the caption measured and drawn by the backend; drawn text is kept until the caption
// or the font change, so a label costs one blend per frame.
#include "label.h"

#include "backend.h"
#include "form_reader.h"

using platform::intersect;
using platform::isEmpty;

namespace {

platform::FontSpec fontSpec(const TFont& font) {
    return {font.Name, font.pixelHeight(), font.Bold};
}

} // namespace

TLabel::TLabel(TComponent* owner, TWinControl* parent) : TControl(owner, parent) {
    autoSize();
}

void TLabel::SetCaption(const std::string& text) {
    // Setting the same text again returns here, so a caption set every frame costs neither a new
    // measurement nor a new rendering.
    if (text == caption_) return;
    caption_ = text;
    autoSize();
}

void TLabel::SetFont(const TFont& font) {
    font_ = font;
    autoSize();
}

void TLabel::autoSize() {
    const platform::TextMetrics size = platform::backend().text().measureText(caption_, fontSpec(font_));
    textWidth_ = size.width;
    textHeight_ = size.height;
    // The new size is stored before SetBounds is called, because boundsChanged compares the bounds
    // with textWidth_ and textHeight_; with the old values still there it would put the old size
    // back.
    renderedValid_ = false;
    invalidate();
    SetBounds(Left(), Top(), textWidth_, textHeight_);
}

void TLabel::boundsChanged() {
    // The comparison also ends the recursion: the inner SetBounds passes the measured size, so a
    // further call finds nothing to correct. The position is left as given.
    if (Width() != textWidth_ || Height() != textHeight_) SetBounds(Left(), Top(), textWidth_, textHeight_);
}

void TLabel::paint(TCanvas& canvas, int x, int y, const TRect& clip) {
    if (caption_.empty()) return;
    const TRect area = intersect(clip, TRect{x, y, x + Width(), y + Height()});
    if (isEmpty(area)) return;
    if (!renderedValid_) {
        // clDefault stands for no colour of its own, so it is replaced before rendering. The
        // colour is baked into rendered_, which is why SetFont has to go through autoSize to drop
        // the old picture.
        const TColor color = font_.Color == clDefault ? clWindowText : font_.Color;
        rendered_ = platform::backend().text().renderText(caption_, fontSpec(font_), color);
        renderedValid_ = true;
    }
    canvas.Draw(x, y, rendered_, area, false);
}

bool TLabel::readProperty(const PropertyDef& p, PropertyReader& r) {
    return readTextProperty(*this, p, r) || TControl::readProperty(p, r);
}

// TImage: the picture drawn at its own size or scaled to the control, with or without alpha.
// The scaled picture is kept, so a steady screen costs one copy per frame, not one rescale.
#include "image.h"

#include <cstddef>
#include <vector>

#include "form.h"
#include "form_reader.h"
#include "resources.h"

using platform::intersect;
using platform::isEmpty;
using platform::PixelRun;
using platform::pixelRuns;

namespace {

// Nearest-neighbour scaling that copies pixels, alpha and all: an opaque image shows the
// colours of transparent pixels too, so blending here would lose them.
void scaleInto(TBitmap& target, const TBitmap& source) {
    const int w = target.Width(), h = target.Height();
    const int sw = source.Width(), sh = source.Height();
    std::vector<int> columns(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x) // the source pixel under the centre of each target pixel
        columns[std::size_t(x)] = int(((2LL * x + 1) * sw) / (2LL * w));
    for (int y = 0; y < h; ++y) {
        const Pixel* src = source.row(int(((2LL * y + 1) * sh) / (2LL * h)));
        Pixel* dst = target.writableRow(y);
        for (int x = 0; x < w; ++x)
            dst[x] = src[columns[std::size_t(x)]];
    }
}

} // namespace

TImage::TImage(TComponent* owner, TWinControl* parent) : TControl(owner, parent) {}

void TImage::SetStretch(bool v) {
    if (v == stretch_) return;
    stretch_ = v;
    invalidate();
}

void TImage::SetTransparent(bool v) {
    if (v == transparent_) return;
    transparent_ = v;
    invalidate();
}

TCanvas* TImage::Canvas() {
    if (picture_.empty()) picture_.Assign(TBitmap(Width(), Height(), 0));
    TBitmap* bitmap = picture_.Bitmap();
    // Drawing on the canvas notifies the bitmap's owner; a game frame inside an update gives
    // one notice and so one repaint. Set once: the frame asks for the canvas every tick.
    if (!bitmap->OnChange) bitmap->OnChange = [this] { pictureDrawn(); };
    TCanvas* canvas = bitmap->Canvas();
    canvas->SetSeen(this);
    return canvas;
}

// Shown at its own size, picture pixels lie on control pixels; stretched, any may show.
const std::vector<TRect>* TImage::seenParts() {
    if (stretch_) return nullptr;
    // Without a form nothing says when the layout moves: look each time.
    const TCustomForm* f = form();
    if (!f || seenLayout_ != f->layoutGeneration()) {
        seen_ = uncoveredParts();
        seenLayout_ = f ? f->layoutGeneration() : ~std::uint64_t(0);
    }
    return &seen_;
}

// Only the parts drawn on are composed again, where they are known and the picture is shown
// at its own size; a stretched one is scaled anew as a whole anyway.
void TImage::pictureDrawn() {
    TBitmap& bitmap = *picture_.Bitmap();
    if (stretch_ || bitmap.changedWhole()) {
        invalidate();
    } else {
        for (const TRect& r : bitmap.changedAreas())
            invalidate(r);
    }
    bitmap.forgetChanges();
}

const TBitmap* TImage::scaled(const TBitmap& source, int width, int height) {
    if (scaledLoads_ == picture_.loads() && scaledChangeCount_ == source.changeCount() &&
        scaled_.Width() == width && scaled_.Height() == height)
        return &scaled_;
    scaled_.SetSize(width, height, 0);
    scaleInto(scaled_, source);
    scaled_.updateOpacity(); // an opaque result takes the canvas's plain-copy path
    scaledRuns_ = scaled_.isOpaque() ? std::vector<PixelRun>{} : pixelRuns(scaled_);
    scaledLoads_ = picture_.loads();
    scaledChangeCount_ = source.changeCount();
    ++rescaleCount_;
    return &scaled_;
}

void TImage::paint(TCanvas& canvas, int x, int y, const TRect& clip) {
    paintedLoads_ = picture_.loads();
    if (picture_.empty()) return;
    const TRect area = intersect(clip, TRect{x, y, x + Width(), y + Height()});
    if (isEmpty(area)) return;
    const TBitmap* source = picture_.Bitmap();
    if (stretch_) source = scaled(*source, Width(), Height());
    if (stretch_ && transparent_ && !source->isOpaque())
        canvas.DrawRuns(x, y, *source, scaledRuns_, area); // copies its opaque parts, skips the clear ones
    else
        canvas.Draw(x, y, *source, area, !transparent_);
}

bool TImage::coversOpaquely(const TRect& area, int x, int y) const {
    if (picture_.empty()) return false;
    const TBitmap& source = *picture_.Bitmap();
    // Stretched, the picture fills the control; otherwise it covers its own size from the corner.
    const int w = stretch_ ? Width() : std::min(Width(), source.Width());
    const int h = stretch_ ? Height() : std::min(Height(), source.Height());
    const bool covers = x <= area.Left && y <= area.Top && x + w >= area.Right && y + h >= area.Bottom;
    return covers && (!transparent_ || source.isOpaque());
}

bool TImage::needsRepaint() const {
    // Drawing on the picture repaints through the bitmap's change notice, once per update;
    // a load or an assignment sends none.
    return picture_.loads() != paintedLoads_;
}

bool TImage::readProperty(const PropertyDef& p, PropertyReader& r) {
    if (p.name == "Stretch")
        SetStretch(r.toBool(p));
    else if (p.name == "Transparent")
        SetTransparent(r.toBool(p));
    else if (p.name == "Picture") {
        const platform::EmbeddedData data = platform::findEmbedded(p.value);
        picture_.LoadFromMemory(data.data, data.size, p.value);
    } else
        return TControl::readProperty(p, r);
    return true;
}

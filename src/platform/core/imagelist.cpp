// TCustomImageList: cuts pictures into equal frames, applies the mask colour, draws frames.
#include "imagelist.h"

#include <algorithm>
#include <cstring>
#include <utility>

using platform::pixelFromColor;
using platform::PixelRun;
using platform::pixelRuns;

// A new frame size does not fit the frames already cut, so they go, as in the form library.
void TCustomImageList::SetWidth(int width) {
    width = std::max(width, 0);
    // Setting the current width again keeps the frames. Both vectors are cleared together because
    // slots_ holds indexes into kept_.
    if (width != width_) {
        slots_.clear();
        kept_.clear();
    }
    width_ = width;
}

void TCustomImageList::SetHeight(int height) {
    height = std::max(height, 0);
    if (height != height_) {
        slots_.clear();
        kept_.clear();
    }
    height_ = height;
}

int TCustomImageList::AddMasked(const TBitmap& bitmap, TColor maskColor) {
    const int first = Count();
    // A last part narrower than a frame is dropped: with width_ 32, a bitmap 70 wide gives 2
    // frames. One only 20 wide still gives 1, its right 12 columns left clear.
    const int count = width_ > 0 ? std::max(1, bitmap.Width() / width_) : 1;
    // Alpha is masked off on both sides of the comparison, so a pixel of the mask colour is
    // cleared whatever its alpha.
    const Pixel maskRgb = pixelFromColor(maskColor) & 0x00FFFFFFu;
    const int rows = std::min(height_, bitmap.Height());
    for (int i = 0; i < count; ++i) {
        TBitmap frame(width_, height_, 0);
        const int left = i * width_;
        const int columns = std::clamp(bitmap.Width() - left, 0, width_);
        for (int y = 0; y < rows; ++y) {
            const Pixel* src = bitmap.row(y) + left;
            Pixel* dst = frame.writableRow(y);
            for (int x = 0; x < columns; ++x)
                dst[x] = (src[x] & 0x00FFFFFFu) == maskRgb ? 0u : src[x];
        }
        slots_.push_back(keep(std::move(frame)));
    }
    return first;
}

// The kept frame with these pixels, a new one if no frame has them yet.
std::size_t TCustomImageList::keep(TBitmap frame) {
    // Comparing bytes alone is enough because every kept frame has the current size: SetWidth and
    // SetHeight empty kept_ when it changes.
    const TBitmap& pixels = frame;
    const std::size_t bytes = std::size_t(pixels.Width()) * std::size_t(pixels.Height()) * sizeof(Pixel);
    for (std::size_t k = 0; k < kept_.size(); ++k)
        if (std::memcmp(kept_[k].pixels.data(), pixels.data(), bytes) == 0) return k;
    // Opacity and runs are worked out once, before the frame is stored, and serve every later Draw
    // of any slot that shares it.
    frame.updateOpacity();
    std::vector<PixelRun> runs = pixelRuns(frame);
    kept_.push_back(Kept{std::move(frame), std::move(runs)});
    return kept_.size() - 1;
}

const TCustomImageList::Kept* TCustomImageList::kept(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return &kept_[slots_[std::size_t(index)]];
}

void TCustomImageList::Draw(TCanvas* canvas, int x, int y, int index, bool /*enabled*/) const {
    const Kept* k = kept(index);
    if (!canvas || !k) return;
    // An opaque frame has no clear pixels to skip, so it goes whole; the others go by their runs.
    if (k->pixels.isOpaque())
        canvas->Draw(x, y, k->pixels);
    else
        canvas->DrawRuns(x, y, k->pixels, k->runs);
}

// Null for an index outside the list. The pointer leads into kept_, so a later AddMasked or size
// change can leave it dangling.
const TBitmap* TCustomImageList::frame(int index) const {
    const Kept* k = kept(index);
    return k ? &k->pixels : nullptr;
}

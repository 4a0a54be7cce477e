// TImageList: a sprite strip of equal-sized frames with a transparent colour per added picture.
#pragma once

#include <cstddef>
#include <vector>

#include "canvas.h"

class TCustomImageList {
public:
    TCustomImageList() = default;
    virtual ~TCustomImageList() = default;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Frame size; meant to be set while the list is still empty.
    void SetWidth(int width);
    void SetHeight(int height);
    int Count() const { return int(slots_.size()); }

    // Appends one frame for each full frame width of the bitmap (at least one), each taken
    // from the left, from the bitmap's top rows, unscaled; pixels whose colour is exactly
    // `maskColor` become fully transparent, every other pixel keeps its own alpha. Parts of a
    // frame that the bitmap does not cover are transparent. Returns the index of the first
    // frame added.
    int AddMasked(const TBitmap& bitmap, TColor maskColor);

    // Draws frame `index` at full size, top-left corner at (x, y), blended source-over.
    // An index outside the list draws nothing and raises nothing.
    void Draw(TCanvas* canvas, int x, int y, int index, bool enabled = true) const;

    const TBitmap* frame(int index) const;

private:
    struct Kept {
        TBitmap pixels;
        std::vector<platform::PixelRun> runs; // the columns that are not fully transparent, see PixelRun
    };
    std::size_t keep(TBitmap frame);
    const Kept* kept(int index) const;

    int width_ = 16;
    int height_ = 16;
    // Frames with equal pixels are kept once (a strip often takes the same picture many
    // times), so drawing them touches less memory: slots_[index] is the kept frame.
    std::vector<std::size_t> slots_;
    std::vector<Kept> kept_;
};

class TImageList : public TCustomImageList {};

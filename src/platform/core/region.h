// DirtyRegion: the parts of a frame that need painting anew, as a few rectangles.
#pragma once

#include <cstddef>
#include <vector>

#include "bitmap.h"

// Rectangles that overlap or touch are merged when their common box costs no more pixels than
// the two apart (a row of sprites side by side becomes one band; a sprite that moved a little
// becomes one box); apart from that they stay separate. Too many are folded into one box.
class DirtyRegion {
public:
    static constexpr std::size_t kMostRects = 16;

    void add(const TRect& rect);
    void clear() { rects_.clear(); }
    bool empty() const { return rects_.empty(); }
    const std::vector<TRect>& rects() const { return rects_; }

private:
    std::vector<TRect> rects_;
};

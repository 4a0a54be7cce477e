/*
 * Keeps a short list of rectangles that together cover everything added, merging where one box
 * costs no more area than two.
 */
#include "region.h"

#include <algorithm>

namespace {

long long area(const TRect& r) {
    return (long long)r.width() * r.height();
}

TRect box(const TRect& a, const TRect& b) {
    return TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                 std::max(a.Bottom, b.Bottom)};
}

// Shared edges count, so rectangles that merely touch can merge.
bool meets(const TRect& a, const TRect& b) {
    return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}

} // namespace

void DirtyRegion::add(const TRect& rect) {
    if (rect.width() <= 0 || rect.height() <= 0) return;
    TRect r = rect;
    // A merged box may now meet others it can take in as well.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = rects_.begin(); it != rects_.end(); ++it) {
            const TRect joined = box(*it, r);
            // Two 10 x 10 squares side by side join (200 <= 200); touching only at a corner, they
            // stay apart (400 > 200).
            if (meets(*it, r) && area(joined) <= area(*it) + area(r)) {
                r = joined;
                // Erasing invalidates the iterator, so the scan starts over with the grown r.
                rects_.erase(it);
                merged = true;
                break;
            }
        }
    }
    rects_.push_back(r);
    // Past the limit one bounding box replaces the list, covering extra area to keep the count
    // bounded.
    if (rects_.size() > kMostRects) {
        TRect all = rects_.front();
        for (const TRect& each : rects_)
            all = box(all, each);
        rects_.assign(1, all);
    }
}

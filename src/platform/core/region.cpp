/*
 * Folds each added rectangle into the stored ones it can join without extra pixels, then caps the
 * list.
 */
#include "region.h"

using platform::isEmpty;
using platform::unite;

namespace {

long long area(const TRect& r) {
    return (long long)r.width() * r.height();
}

bool meets(const TRect& a, const TRect& b) {
    return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}

} // namespace

void DirtyRegion::add(const TRect& rect) {
    if (isEmpty(rect)) return;
    TRect r = rect;
    // A merged box may now meet others it can take in as well.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = rects_.begin(); it != rects_.end(); ++it) {
            const TRect joined = unite(*it, r);
            // Two 10 x 10 boxes side by side join (200 <= 200); touching only at a corner they
            // stay apart (400 > 200).
            if (meets(*it, r) && area(joined) <= area(*it) + area(r)) {
                r = joined;
                rects_.erase(it);
                merged = true;
                // erase() invalidated the iterator, so the scan restarts with the grown box.
                break;
            }
        }
    }
    rects_.push_back(r);
    // A 17th rectangle collapses the list to one box.
    if (rects_.size() > kMostRects) {
        TRect all = rects_.front();
        for (const TRect& each : rects_)
            all = unite(all, each);
        rects_.assign(1, all);
    }
}

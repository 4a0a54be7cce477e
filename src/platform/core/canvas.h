// The canvas: the one way drawing reaches a bitmap, clipped to it, and what of the bitmap
// its owner shows. Everything the game shows is composed through it into one frame.
#pragma once

#include "bitmap.h"

#include <cstdint>
#include <vector>

namespace platform {

// Source-over of `count` pixels of `src` onto `dst`, as the canvas blends.
void blendRow(Pixel* dst, const Pixel* src, int count);

} // namespace platform

// What of a bitmap its owner shows, where that is only a part of it (a picture partly
// outside its window or under a panel).
class TSeenParts {
public:
    // The seen parts in the bitmap's coordinates; null when all of it may show.
    virtual const std::vector<TRect>* seenParts() = 0;

protected:
    ~TSeenParts() = default;
};

// Draws onto one bitmap. Owned by that bitmap; every drawing call clips to it.
class TCanvas {
public:
    explicit TCanvas(TBitmap& target) : target_(target) {}
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // The graphic at its own size, top-left corner at (x, y), blended source-over.
    void Draw(int x, int y, const TBitmap& graphic);
    // As Draw, touching only the given runs of the graphic (see PixelRun, in row order):
    // sprites whose runs are worked out once copy their opaque parts and skip the clear ones.
    void DrawRuns(int x, int y, const TBitmap& graphic, const std::vector<platform::PixelRun>& runs);
    // The same, touching only the target's pixels inside `clip`.
    void DrawRuns(int x, int y, const TBitmap& graphic, const std::vector<platform::PixelRun>& runs,
                  const TRect& clip);
    // The graphic at its own size, touching only the target's pixels inside `clip`: blended
    // source-over, or with every pixel taken as opaque when `opaque` is set.
    void Draw(int x, int y, const TBitmap& graphic, const TRect& clip, bool opaque);
    // The graphic scaled to fill dest (aspect not kept), blended source-over.
    void StretchDraw(const TRect& dest, const TBitmap& graphic);
    // Fills rect with an opaque colour.
    void FillRect(const TRect& rect, TColor color);

    TBitmap& bitmap() { return target_; }

    // Who shows the target, if only in part. While the target holds a background this canvas
    // drew over all of it (a scene drawn anew every frame), drawing leaves out what is not
    // seen: a part that comes into view shows that background until the scene's next frame
    // draws there, as a window shows its background where it is uncovered until it repaints.
    // Without a background drawing reaches all of the target, so nothing drawn is lost.
    void SetSeen(TSeenParts* seen) { seen_ = seen; }

private:
    // Hands `fn` each part of `area` that drawing reaches (see SetSeen).
    template <class F> void eachReachable(const TRect& area, F&& fn);
    // Drawing reached `area`: remember it as drawn over, without a notice yet.
    void reached(const TRect& area);
    // One change notice for a drawing call, and that the change was ours.
    void done();
    // What this canvas knows of its target: it last held all of one opaque picture (a
    // background) drawn at (baseX_, baseY_), changed since only inside `damage_`. Drawing that
    // picture there again then puts back only those parts. Any change this canvas did not
    // make forgets it.
    std::uint64_t baseId_ = 0, baseStamp_ = 0, targetStamp_ = 0;
    int baseX_ = 0, baseY_ = 0;
    std::vector<TRect> damage_;
    bool damageAll_ = false;
    TSeenParts* seen_ = nullptr;
    TBitmap& target_;
};

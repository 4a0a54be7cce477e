// Composing a form's frame part by part and presenting it: the frame's one road to the screen.
#include "compositor.h"

using platform::pixelFromColor;

void TCompositor::composeWhole(TControl& root, int width, int height, TColor background) {
    if (frame_.Width() != width || frame_.Height() != height)
        frame_.SetSize(width, height, pixelFromColor(background));
    root.paint(*frame_.Canvas(), 0, 0, TRect{0, 0, width, height});
    whole_ = false;
    parts_.clear();
}

// Only what changed is composed and shown again: on the title screen a tick changes just the
// sprite's box, in play the carpet row and the boxes of the flea and the dust. Where the
// backend lets the frame be composed in the window's own memory, nothing is copied after.
void TCompositor::present(platform::WindowId window, TControl& root, int width, int height, TColor background,
                          bool reloaded) {
    const bool ownFrameSized = frame_.Width() == width && frame_.Height() == height;
    const TBitmap& last = screen_.data() ? screen_ : frame_; // where the last frame went
    // Nothing changed: the backend is not even asked for its memory.
    if (!whole_ && !reloaded && parts_.empty() && last.Width() == width && last.Height() == height) return;
    TBitmap* screen = windowMemory(window, width, height);
    const bool whole = whole_ || reloaded || (!screen && !ownFrameSized);
    if (!whole && parts_.empty()) return;
    if (whole) {
        parts_.clear();
        parts_.add(TRect{0, 0, width, height});
        whole_ = false;
    }
    TBitmap& target = screen ? *screen : frame_;
    // What the window's memory holds is not known (made anew, or lost by the window system):
    // the canvas must not take it for the last frame and put back only parts of it.
    if (whole && screen) screen->Changed();
    if (whole && !screen && !ownFrameSized) frame_.SetSize(width, height, pixelFromColor(background));
    paintParts(root, target);
    platform::backend().windowSystem().present(window, target, shown_);
}

void TCompositor::paintParts(TControl& root, TBitmap& target) {
    shown_.clear();
    for (const TRect& part : parts_.rects()) {
        root.paint(*target.Canvas(), 0, 0, part);
        shown_.push_back({part.Left, part.Top, part.width(), part.height()});
    }
    parts_.clear();
}

// The window's frame memory as a bitmap, or null where the backend has none. Memory at a new
// address holds nothing yet: the whole frame is composed into it. Memory taken away leaves
// the compositor's own frame, which was not kept meanwhile: it is composed whole.
TBitmap* TCompositor::windowMemory(platform::WindowId window, int width, int height) {
    Pixel* pixels = platform::backend().windowSystem().frameMemory(window, width, height);
    const Pixel* had = screen_.data();
    if (!pixels) {
        if (had) {
            screen_ = TBitmap();
            whole_ = true;
        }
        return nullptr;
    }
    if (pixels != had || screen_.Width() != width || screen_.Height() != height) {
        screen_ = TBitmap::over(pixels, width, height);
        whole_ = true;
    }
    return &screen_;
}

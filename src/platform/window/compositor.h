// TCompositor: the one place a form's frame is made. It is told what changed, composes only
// that from the form's controls (straight into the window's memory where the backend offers
// it), and hands the frame and its changed parts to the backend's one present.
#pragma once

#include <vector>

#include "backend.h"
#include "control.h"
#include "region.h"

class TCompositor {
public:
    // What changed: all of the frame (a new window, a resize, an expose), or one part of it
    // in the frame's coordinates.
    void changedAll() { whole_ = true; }
    void changed(const TRect& part) { parts_.add(part); }

    // Composes what changed of `root` (a form of width x height, its face `background` where
    // a frame is new) and presents it on `window`; asks the backend nothing when nothing
    // changed. `reloaded`: something the root shows changed behind its back, so all of it.
    void present(platform::WindowId window, TControl& root, int width, int height, TColor background,
                 bool reloaded);
    // Composes the whole frame into the compositor's own frame, without presenting it.
    void composeWhole(TControl& root, int width, int height, TColor background);
    // The frame composeWhole made (tests compare what a window shows with it).
    const TBitmap& frame() const { return frame_; }

private:
    TBitmap* windowMemory(platform::WindowId window, int width, int height);
    void paintParts(TControl& root, TBitmap& target);

    bool whole_ = true;                   // all of the frame needs composing
    DirtyRegion parts_;                   // else only these parts (empty: nothing)
    std::vector<platform::Bounds> shown_; // the parts of the last present
    // The window's own frame memory, where the backend has it: frames are composed there.
    TBitmap screen_; // empty while the compositor composes into frame_
    TBitmap frame_;
};

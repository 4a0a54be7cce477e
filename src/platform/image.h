// TImage: shows a picture, at its own size or stretched, opaque or honouring its alpha; its
// Canvas draws into the picture's bitmap.
#pragma once

#include <cstdint>

#include "control.h"
#include "picture.h"

class TImage : public TControl {
public:
    TImage(TComponent* owner, TWinControl* parent);

    TPicture& Picture() { return picture_; }
    bool Stretch() const { return stretch_; }
    void SetStretch(bool v);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v);
    // The canvas of the picture's bitmap. The first request on an image without a picture
    // makes a bitmap of the image's size. Drawing on it repaints the image (once per update).
    TCanvas* Canvas();

    void paint(TCanvas& canvas, int x, int y, const TRect& clip) override;

private:
    const TBitmap* scaled(int width, int height);
    TPicture picture_;
    bool stretch_ = false;
    bool transparent_ = false;
    // The stretched picture, remade only when the picture or the size changes.
    TBitmap scaled_;
    std::uint64_t scaledGeneration_ = ~std::uint64_t(0);
};

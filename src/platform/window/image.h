// TImage: shows a picture, at its own size or stretched, opaque or honouring its alpha; its
// Canvas draws into the picture's bitmap.
#pragma once

#include <cstdint>
#include <vector>

#include "control.h"
#include "picture.h"

class TImage : public TControl, private TSeenParts {
public:
    TImage(TComponent* owner, TWinControl* parent);

    TPicture& Picture() { return picture_; }
    bool Stretch() const { return stretch_; }
    void SetStretch(bool v);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v);
    // The canvas of the picture's bitmap. The first request on an image without a picture
    // makes a bitmap of the image's size. Drawing on it repaints the image (once per update);
    // over a background it leaves out what the form cannot show (see TCanvas::SetSeen).
    TCanvas* Canvas();

    void paint(TCanvas& canvas, int x, int y, const TRect& clip) override;
    bool coversOpaquely(const TRect& area, int x, int y) const override;
    bool needsRepaint() const override;
    // Stretch, Transparent and Picture (the name of an embedded picture).
    bool readProperty(const PropertyDef& p, PropertyReader& r) override;
    // How often the stretched picture has been made anew (it is kept between paints).
    int rescaleCount() const { return rescaleCount_; }

private:
    void pictureDrawn();
    const std::vector<TRect>* seenParts() override;
    const TBitmap* scaled(const TBitmap& source, int width, int height);
    TPicture picture_;
    bool stretch_ = false;
    bool transparent_ = false;
    // The stretched picture, remade only when the picture or the size changes.
    TBitmap scaled_;
    std::vector<platform::PixelRun> scaledRuns_; // of a stretched picture with transparent parts
    std::uint64_t scaledLoads_ = ~std::uint64_t(0);
    std::uint64_t scaledChangeCount_ = 0;
    int rescaleCount_ = 0;
    // The picture's loads when it was last painted: a reload asks for a new frame.
    std::uint64_t paintedLoads_ = 0;
    // What the form shows of the image, as of a layout generation.
    std::vector<TRect> seen_;
    std::uint64_t seenLayout_ = ~std::uint64_t(0);
};

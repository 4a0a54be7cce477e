// Image-list strips of solid frames, to tell from a drawn pixel which frame of which object
// it came from.
#pragma once

#include <functional>
#include <memory>

#include "bitmap.h"
#include "imagelist.h"

namespace testing_support {

// A strip of `count` frames of width x height, frame k solid in colourOf(k) (opaque colours
// other than the mask, magenta, so nothing of a frame is taken out).
inline std::unique_ptr<TImageList> solidStrip(int width, int height, int count,
                                              const std::function<Pixel(int)>& colourOf) {
    auto list = std::make_unique<TImageList>();
    list->SetWidth(width);
    list->SetHeight(height);
    TBitmap frames(width * count, height);
    for (int k = 0; k < count; ++k)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                frames.setPixel(k * width + x, y, colourOf(k));
    list->AddMasked(frames, 0x00FF00FFu);
    return list;
}

// The same, every frame in one colour.
inline std::unique_ptr<TImageList> solidStrip(int width, int height, int count, Pixel colour) {
    return solidStrip(width, height, count, [colour](int) { return colour; });
}

} // namespace testing_support

// TPicture: a picture read from a PNG file (or from bytes carried in the program) into a bitmap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "bitmap.h"
#include "platform_error.h"

class TPicture {
public:
    TPicture() = default;

    // Reads the named file (UTF-8 name, relative to the working directory) as a PNG picture,
    // the kind chosen by the name's extension. On failure raises EPlatformError naming the
    // file and the reason, and keeps the picture it held before.
    void LoadFromFile(const std::string& fileName);
    // The same from PNG bytes carried in the program; `name` only labels errors.
    void LoadFromMemory(const std::uint8_t* data, std::size_t size, const std::string& name);

    // The picture as a bitmap of the same pixels; an empty picture gives a 0 x 0 bitmap.
    TBitmap* Bitmap();
    const TBitmap* Bitmap() const;
    bool empty() const { return !bitmap_ || bitmap_->Width() == 0 || bitmap_->Height() == 0; }
    int Width() const { return bitmap_ ? bitmap_->Width() : 0; }
    int Height() const { return bitmap_ ? bitmap_->Height() : 0; }
    // Replaces the content with a copy of `bitmap`, or with a new blank bitmap of a size.
    void Assign(const TBitmap& bitmap);

    // Counts loads and assignments: new content that no drawing notice announced.
    std::uint64_t loads() const { return loads_; }
    // Counts content changes, drawing on the picture's bitmap too.
    std::uint64_t generation() const { return loads_ + (bitmap_ ? bitmap_->changeCount() : 0); }

private:
    std::unique_ptr<TBitmap> bitmap_;
    std::uint64_t loads_ = 0;
};

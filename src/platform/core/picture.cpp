// TPicture: holds one decoded picture; a failed load leaves the old content in place.
#include "picture.h"

#include "png.h"

// The bitmap object, once made, stays the same one: canvases and change handlers that others
// hold on it outlive a reload.
static void replaceContent(std::unique_ptr<TBitmap>& bitmap, TBitmap&& content) {
    if (bitmap)
        *bitmap = std::move(content);
    else
        bitmap = std::make_unique<TBitmap>(std::move(content));
}

void TPicture::LoadFromFile(const std::string& fileName) {
    // Decode first, replace after: an exception leaves the picture as it was.
    replaceContent(bitmap_, platform::decodePngFile(fileName));
    ++loads_;
}

void TPicture::LoadFromMemory(const std::uint8_t* data, std::size_t size, const std::string& name) {
    replaceContent(bitmap_, platform::decodePng(data, size, name));
    ++loads_;
}

TBitmap* TPicture::Bitmap() {
    if (!bitmap_) bitmap_ = std::make_unique<TBitmap>();
    return bitmap_.get();
}

const TBitmap* TPicture::Bitmap() const {
    static const TBitmap emptyBitmap;
    return bitmap_ ? bitmap_.get() : &emptyBitmap;
}

void TPicture::Assign(const TBitmap& bitmap) {
    if (bitmap_ && &bitmap == bitmap_.get()) return;
    replaceContent(bitmap_, TBitmap(bitmap));
    ++loads_;
}

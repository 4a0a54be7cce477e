// CPU pixel buffers with straight 8-bit alpha, and the notice of where they changed.
// The canvas that draws on them is in canvas.h.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// A colour as the form library stores it: 0x00BBGGRR, red in the lowest byte.
using TColor = std::uint32_t;

// One pixel in memory: 0xAARRGGBB with straight (not premultiplied) alpha.
using Pixel = std::uint32_t;

class TBitmap;
class TCanvas;
struct TRect;

namespace platform {

constexpr Pixel pixelFromColor(TColor c, std::uint8_t alpha = 255) {
    return (Pixel(alpha) << 24) | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr std::uint8_t alphaOf(Pixel p) {
    return std::uint8_t(p >> 24);
}

// A run of one row of a graphic, columns [begin, end): all fully opaque (copied as they are)
// or a mix that needs blending. Fully transparent pixels belong to no run.
struct PixelRun {
    int row = 0, begin = 0, end = 0;
    bool opaque = false;
};

// The runs of a bitmap that holds transparent parts, worked out once for a sprite or picture
// that is drawn many times.
std::vector<PixelRun> pixelRuns(const TBitmap& bitmap);

} // namespace platform

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0; // Right and Bottom are exclusive
    int width() const { return Right - Left; }
    int height() const { return Bottom - Top; }
};

namespace platform {

inline bool isEmpty(const TRect& r) {
    return r.Right <= r.Left || r.Bottom <= r.Top;
}

// The common part of two rectangles; empty (no width or height) where they do not meet.
inline TRect intersect(const TRect& a, const TRect& b) {
    TRect r{a.Left > b.Left ? a.Left : b.Left, a.Top > b.Top ? a.Top : b.Top,
            a.Right < b.Right ? a.Right : b.Right, a.Bottom < b.Bottom ? a.Bottom : b.Bottom};
    if (r.Right < r.Left) r.Right = r.Left;
    if (r.Bottom < r.Top) r.Bottom = r.Top;
    return r;
}

// The smallest rectangle holding both.
inline TRect unite(const TRect& a, const TRect& b) {
    return TRect{a.Left < b.Left ? a.Left : b.Left, a.Top < b.Top ? a.Top : b.Top,
                 a.Right > b.Right ? a.Right : b.Right, a.Bottom > b.Bottom ? a.Bottom : b.Bottom};
}

} // namespace platform

class TBitmap {
public:
    TBitmap();
    TBitmap(int width, int height, Pixel fill = 0);
    TBitmap(const TBitmap& other);
    TBitmap& operator=(const TBitmap& other);
    TBitmap(TBitmap&&) noexcept;
    TBitmap& operator=(TBitmap&&) noexcept;
    ~TBitmap();

    // A bitmap over pixels it does not own (a window's own frame memory): drawing on it goes
    // straight into them. It must not outlive them; resizing or assigning gives it its own.
    static TBitmap over(Pixel* pixels, int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Resizes; the content becomes `fill`. Negative sizes are taken as 0.
    void SetSize(int width, int height, Pixel fill = 0);

    // Reading the pixels is no change.
    const Pixel* row(int y) const { return pixels_ + std::size_t(y) * std::size_t(width_); }
    const Pixel* data() const { return pixels_; }
    Pixel pixel(int x, int y) const { return row(y)[x]; }
    // Writing through writableRow(), writableData() or setPixel counts as a change the canvas
    // did not make.
    Pixel* writableRow(int y) {
        ++writes_;
        return rowForCanvas(y);
    }
    Pixel* writableData() {
        ++writes_;
        return pixels_;
    }
    // Keeps the opacity mark honest: a pixel that is not fully opaque clears it.
    void setPixel(int x, int y, Pixel p) {
        writableRow(y)[x] = p;
        if (platform::alphaOf(p) != 255) opaque_ = false;
    }

    // True when every pixel has alpha 255; kept up to date by the bitmap's own writers
    // only when asked (see updateOpacity), so drawing can take the plain-copy path.
    bool isOpaque() const { return opaque_; }
    void updateOpacity();

    // The canvas that draws on this bitmap; made on first use, the same one afterwards.
    TCanvas* Canvas();

    // An update groups drawing: OnChange fires once, at the matching EndUpdate, instead of
    // after every drawing call.
    void BeginUpdate(bool canvasOnly = false);
    void EndUpdate(bool streamIsValid = false);
    // A change notice: OnChange fires unless an update is open. Without an area the whole
    // bitmap counts as changed.
    void Changed();
    void Changed(const TRect& area);
    std::function<void()> OnChange;
    // Where the pixels changed since the last forgetChanges(): the canvas's drawing is known
    // rectangle by rectangle; anything else (writes through writableRow() or writableData(),
    // a resize, an assignment, too many rectangles) counts as the whole bitmap.
    bool changedWhole() const { return changedWhole_ || writes_ != writesSeen_; }
    const std::vector<TRect>& changedAreas() const { return changedAreas_; }
    void forgetChanges();
    // Counts every change notice, also those held back by an update; never goes down.
    std::uint64_t changeCount() const { return changeCount_; }

private:
    // What its canvas uses and nobody else: its own drawing is a change it reports itself,
    // rectangle by rectangle, and it knows a background again by its content and stamp.
    friend class TCanvas; // the one user of the section below
    Pixel* rowForCanvas(int y) { return pixels_ + std::size_t(y) * std::size_t(width_); }
    void noteChange(const TRect& area);
    // Moves whenever the pixels may have changed: notices and outside writes alike.
    std::uint64_t stamp() const { return changeCount_ + writes_; }
    std::uint64_t contentId() const { return id_; }
    // Canvas drawing keeps an opaque bitmap opaque, and an opaque background makes it so.
    void markOpaque() { opaque_ = true; }

    static std::uint64_t nextId();
    std::size_t pixelCount() const;
    std::uint64_t id_ = nextId(); // a new one for every new content by assignment, too
    std::uint64_t writes_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> storage_; // the pixels, unless the bitmap is over pixels of others
    Pixel* pixels_ = nullptr;
    bool opaque_ = false;
    int updateCount_ = 0;
    bool changedInUpdate_ = false;
    std::uint64_t changeCount_ = 0;
    std::vector<TRect> changedAreas_;
    bool changedWhole_ = true;
    std::uint64_t writesSeen_ = 0;
    std::unique_ptr<TCanvas> canvas_;
};

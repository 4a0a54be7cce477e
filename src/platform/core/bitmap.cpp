// TBitmap: pixel storage and its change notice, and the runs of a bitmap's pixels.
#include "bitmap.h"

#include "canvas.h"

#include <algorithm>
#include <atomic>
#include <utility>

using platform::alphaOf;
using platform::isEmpty;

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height, Pixel fill) {
    SetSize(width, height, fill);
}

TBitmap::TBitmap(const TBitmap& other)
    : width_(other.width_), height_(other.height_),
      storage_(other.pixels_, other.pixels_ + other.pixelCount()), pixels_(storage_.data()),
      opaque_(other.opaque_) {}

TBitmap TBitmap::over(Pixel* pixels, int width, int height) {
    TBitmap view;
    if (!pixels) return view;
    view.width_ = std::max(width, 0);
    view.height_ = std::max(height, 0);
    view.pixels_ = pixels;
    return view;
}

std::size_t TBitmap::pixelCount() const {
    return std::size_t(width_) * std::size_t(height_);
}

// Copies and moves carry the pixels only: the canvas, the change handler and an open update
// belong to the object they were made for.
// cppcheck-suppress operatorEqVarError
TBitmap& TBitmap::operator=(const TBitmap& other) {
    if (this != &other) {
        storage_.assign(other.pixels_, other.pixels_ + other.pixelCount());
        pixels_ = storage_.data();
        width_ = other.width_;
        height_ = other.height_;
        opaque_ = other.opaque_;
        id_ = nextId();
        Changed();
    }
    return *this;
}

// A moved vector keeps its buffer, so pixels_ stays right for owned pixels and viewed ones.
TBitmap::TBitmap(TBitmap&& other) noexcept
    : width_(std::exchange(other.width_, 0)), height_(std::exchange(other.height_, 0)),
      storage_(std::move(other.storage_)), pixels_(std::exchange(other.pixels_, nullptr)),
      opaque_(std::exchange(other.opaque_, false)) {
    other.storage_.clear();
    ++other.writes_; // emptied without a notice
}

// cppcheck-suppress operatorEqVarError
TBitmap& TBitmap::operator=(TBitmap&& other) noexcept {
    if (this != &other) {
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        storage_ = std::move(other.storage_);
        pixels_ = std::exchange(other.pixels_, nullptr);
        other.storage_.clear();
        opaque_ = std::exchange(other.opaque_, false);
        id_ = nextId();
        other.id_ = nextId();
        ++other.writes_;
        Changed();
    }
    return *this;
}

TBitmap::~TBitmap() = default;

std::uint64_t TBitmap::nextId() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

void TBitmap::SetSize(int width, int height, Pixel fill) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    storage_.assign(pixelCount(), fill);
    pixels_ = storage_.data();
    opaque_ = alphaOf(fill) == 255;
    Changed();
}

void TBitmap::updateOpacity() {
    opaque_ = std::all_of(pixels_, pixels_ + pixelCount(), [](Pixel p) { return alphaOf(p) == 255; });
}

TCanvas* TBitmap::Canvas() {
    if (!canvas_) canvas_ = std::make_unique<TCanvas>(*this);
    return canvas_.get();
}

void TBitmap::BeginUpdate(bool /*canvasOnly*/) {
    ++updateCount_;
}

void TBitmap::EndUpdate(bool /*streamIsValid*/) {
    if (updateCount_ == 0) return;
    if (--updateCount_ == 0) {
        // The outermost end always sends one notice: the frame is repainted on it.
        changedInUpdate_ = false;
        if (OnChange) OnChange();
    }
}

void TBitmap::Changed() {
    changedWhole_ = true;
    Changed(TRect{});
}

void TBitmap::Changed(const TRect& area) {
    noteChange(area);
    ++changeCount_;
    if (updateCount_ > 0) {
        changedInUpdate_ = true;
        return;
    }
    if (OnChange) OnChange();
}

void TBitmap::noteChange(const TRect& area) {
    constexpr std::size_t kMostAreas = 32; // beyond that the whole bitmap is simpler to handle
    if (changedWhole_ || isEmpty(area)) return;
    if (changedAreas_.size() >= kMostAreas) {
        changedWhole_ = true;
        changedAreas_.clear();
        return;
    }
    changedAreas_.push_back(area);
}

void TBitmap::forgetChanges() {
    changedAreas_.clear();
    changedWhole_ = false;
    writesSeen_ = writes_;
}

// The bitmap's rows cut into runs of opaque and of partly transparent pixels, without the
// fully transparent ones, so drawing copies what it can and blends only what it must. Short
// pieces and the short gaps between them (a strand of fur, an antialiased edge) join into one
// blended run: a copy call per few pixels would cost more than blending them.
std::vector<platform::PixelRun> platform::pixelRuns(const TBitmap& frame) {
    constexpr int kLongOpaque = 32, kShortGap = 8;
    auto isLongOpaque = [](const PixelRun& r) { return r.opaque && r.end - r.begin >= kLongOpaque; };
    std::vector<PixelRun> runs;
    for (int y = 0; y < frame.Height(); ++y) {
        const Pixel* row = frame.row(y);
        const std::size_t rowStart = runs.size();
        int x = 0;
        while (x < frame.Width()) {
            const std::uint8_t a = alphaOf(row[x]);
            if (a == 0) {
                ++x;
                continue;
            }
            PixelRun piece{y, x, x, a == 255};
            while (x < frame.Width() && alphaOf(row[x]) != 0 && (alphaOf(row[x]) == 255) == piece.opaque)
                ++x;
            piece.end = x;
            if (runs.size() > rowStart) {
                PixelRun& last = runs.back();
                const bool mergeable = !isLongOpaque(last) && !isLongOpaque(piece);
                if (mergeable && piece.begin - last.end <= kShortGap) {
                    last.end = piece.end; // blended as a whole, gaps included
                    last.opaque = false;
                    continue;
                }
            }
            runs.push_back(piece);
        }
    }
    return runs;
}

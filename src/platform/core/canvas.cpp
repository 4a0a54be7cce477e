// TCanvas: source-over blending, clipping and scaling onto its bitmap.
// Draw runs for every sprite of every frame, so it allocates nothing and skips what it can.
#include "canvas.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using platform::alphaOf;
using platform::blendRow;
using platform::intersect;
using platform::isEmpty;
using platform::pixelFromColor;
using platform::PixelRun;
using platform::unite;

namespace {

// x / 255 rounded to nearest, exact for 0 <= x <= 255 * 255.
inline std::uint32_t div255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Straight-alpha source-over of one pixel, rounded to nearest in integer arithmetic.
inline Pixel blend(Pixel src, Pixel dst) {
    const std::uint32_t sa = src >> 24;
    if (sa == 255) return src;
    if (sa == 0) return dst;
    const std::uint32_t da = dst >> 24;
    const std::uint32_t inv = 255 - sa;
    if (da == 255) {
        // The usual case (drawing on the opaque frame): the result stays opaque.
        std::uint32_t out = 0xFF000000u;
        for (int shift = 0; shift <= 16; shift += 8) {
            const std::uint32_t s = (src >> shift) & 0xFFu;
            const std::uint32_t d = (dst >> shift) & 0xFFu;
            out |= div255(s * sa + d * inv) << shift;
        }
        return out;
    }
    // Weights scaled by 255 * 255: source sa * 255, destination da * (255 - sa).
    const std::uint32_t ws = sa * 255;
    const std::uint32_t wd = da * inv;
    const std::uint32_t total = ws + wd;
    std::uint32_t out = ((total + 127) / 255) << 24;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t s = (src >> shift) & 0xFFu;
        const std::uint32_t d = (dst >> shift) & 0xFFu;
        out |= ((s * ws + d * wd + total / 2) / total) << shift;
    }
    return out;
}

#if defined(__SSE2__)
// Four pixels over an opaque destination at once, exactly as blend() does them one by one:
// per channel div255(s * sa + d * (255 - sa)), which also gives s for sa = 255 and d for
// sa = 0; the result stays opaque. Every step fits in 16-bit lanes (at most 255 * 255 + 383).
inline __m128i blendOverOpaque4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
    auto half2 = [&](__m128i s2, __m128i d2) {
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s2, 0xFF), 0xFF);
        __m128i x = _mm_add_epi16(_mm_mullo_epi16(s2, a), _mm_mullo_epi16(d2, _mm_sub_epi16(full, a)));
        x = _mm_add_epi16(x, half);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    const __m128i lo = half2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i hi = half2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    return _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(int(0xFF000000u)));
}
#endif

// A row copied with its alpha taken as opaque. Blocks of eight let the compiler use vector
// instructions: the play screen copies its whole field this way every frame.
void copyOpaqueRow(Pixel* __restrict dst, const Pixel* __restrict src, int count) {
    int i = 0;
    for (; i + 8 <= count; i += 8)
        for (int k = 0; k < 8; ++k)
            dst[i + k] = src[i + k] | 0xFF000000u;
    for (; i < count; ++i)
        dst[i] = src[i] | 0xFF000000u;
}

bool contains(const TRect& outer, const TRect& inner) {
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}

// The part of a graphic of size w x h placed at (x, y) that lies inside a target of size tw x th:
// target rectangle [x0, x1) x [y0, y1), graphic offset (sx0, sy0).
struct Clip {
    int x0, y0, x1, y1, sx0, sy0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

Clip clip(int x, int y, long long w, long long h, int tw, int th) {
    // Wide arithmetic: positions near the ends of int must not overflow.
    const long long x0 = std::max<long long>(x, 0), y0 = std::max<long long>(y, 0);
    const long long x1 = std::min<long long>(x + w, tw);
    const long long y1 = std::min<long long>(y + h, th);
    if (x0 >= x1 || y0 >= y1) return Clip{0, 0, 0, 0, 0, 0};
    return Clip{int(x0), int(y0), int(x1), int(y1), int(x0 - x), int(y0 - y)};
}

// The length from `from` to `to`, 0 when reversed, without overflowing.
long long extent(int from, int to) {
    return std::max<long long>((long long)to - from, 0);
}

} // namespace

void platform::blendRow(Pixel* dst, const Pixel* src, int count) {
    int i = 0;
#if defined(__SSE2__)
    // The usual case, a sprite's soft edge over the opaque scene, four pixels at a time.
    const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
    for (; i + 4 <= count; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(d, alpha), alpha)) != 0xFFFF) break;
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), blendOverOpaque4(s, d));
    }
#endif
    for (; i < count; ++i) {
        const Pixel s = src[i];
        const std::uint32_t a = s >> 24;
        if (a == 255)
            dst[i] = s;
        else if (a != 0)
            dst[i] = blend(s, dst[i]);
    }
}

void TCanvas::Draw(int x, int y, const TBitmap& graphic) {
    const Clip c = clip(x, y, graphic.Width(), graphic.Height(), target_.Width(), target_.Height());
    const bool covers = !c.empty() && graphic.isOpaque() && c.x0 == 0 && c.y0 == 0 &&
                        c.x1 == target_.Width() && c.y1 == target_.Height() && &graphic != &target_;
    if (covers && baseId_ == graphic.contentId() && baseStamp_ == graphic.stamp() && baseX_ == x &&
        baseY_ == y && targetStamp_ == target_.stamp() && !damageAll_) {
        // The same background again over a target that only this canvas has drawn on since:
        // put back the parts drawn over, not the whole picture.
        for (const TRect& r : damage_) {
            for (int ty = r.Top; ty < r.Bottom; ++ty)
                std::memcpy(target_.rowForCanvas(ty) + r.Left, graphic.row(ty - y) + (r.Left - x),
                            std::size_t(r.width()) * sizeof(Pixel));
            target_.noteChange(r);
        }
        damage_.clear();
        target_.markOpaque();
        target_.Changed(TRect{});
        targetStamp_ = target_.stamp();
        return;
    }
    if (covers) {
        // An opaque picture over the whole target (a background), seen or not, leaves it
        // opaque, and the canvas's own drawing keeps it so: later copies of it can take the
        // plain path.
        for (int ty = 0; ty < c.y1; ++ty)
            std::memcpy(target_.rowForCanvas(ty), graphic.row(ty - y) - x, std::size_t(c.x1) * sizeof(Pixel));
        target_.markOpaque();
        baseId_ = graphic.contentId();
        baseStamp_ = graphic.stamp();
        baseX_ = x;
        baseY_ = y;
        damage_.clear();
        damageAll_ = false;
        target_.Changed();
        targetStamp_ = target_.stamp();
        return;
    }
    if (!c.empty() && &graphic != &target_) {
        eachReachable(TRect{c.x0, c.y0, c.x1, c.y1}, [&](const TRect& r) {
            for (int ty = r.Top; ty < r.Bottom; ++ty) {
                const Pixel* src = graphic.row(ty - y) + (r.Left - x);
                Pixel* dst = target_.rowForCanvas(ty) + r.Left;
                if (graphic.isOpaque())
                    std::memcpy(dst, src, std::size_t(r.width()) * sizeof(Pixel));
                else
                    blendRow(dst, src, r.width());
            }
            reached(r);
        });
    }
    done();
}

void TCanvas::Draw(int x, int y, const TBitmap& graphic, const TRect& clipRect, bool opaque) {
    const Clip c = clip(x, y, graphic.Width(), graphic.Height(), target_.Width(), target_.Height());
    const TRect onTarget{c.x0, c.y0, c.x1, c.y1};
    const TRect area = intersect(onTarget, clipRect);
    if (isEmpty(area) || &graphic == &target_) return;
    if (!opaque && contains(clipRect, onTarget)) {
        Draw(x, y, graphic); // the fast paths for whole sprites and backgrounds
        return;
    }
    eachReachable(area, [&](const TRect& r) {
        for (int ty = r.Top; ty < r.Bottom; ++ty) {
            const Pixel* src = graphic.row(ty - y) + (r.Left - x);
            Pixel* dst = target_.rowForCanvas(ty) + r.Left;
            if (opaque && graphic.isOpaque())
                std::memcpy(dst, src, std::size_t(r.width()) * sizeof(Pixel));
            else if (opaque)
                copyOpaqueRow(dst, src, r.width());
            else
                blendRow(dst, src, r.width());
        }
        reached(r);
    });
    done();
}

template <class F> void TCanvas::eachReachable(const TRect& area, F&& fn) {
    if (isEmpty(area)) return;
    const bool background = baseId_ != 0 && targetStamp_ == target_.stamp();
    const std::vector<TRect>* parts = seen_ && background ? seen_->seenParts() : nullptr;
    if (!parts) {
        fn(area);
        return;
    }
    for (const TRect& part : *parts)
        if (const TRect r = intersect(area, part); !isEmpty(r)) fn(r);
}

void TCanvas::reached(const TRect& area) {
    if (baseId_ != 0 && !isEmpty(area)) {
        if (damage_.size() >= 64)
            damageAll_ = true;
        else
            damage_.push_back(area);
    }
    target_.noteChange(area);
}

void TCanvas::done() {
    target_.Changed(TRect{});
    targetStamp_ = target_.stamp();
}

void TCanvas::DrawRuns(int x, int y, const TBitmap& graphic, const std::vector<PixelRun>& runs) {
    DrawRuns(x, y, graphic, runs, TRect{0, 0, target_.Width(), target_.Height()});
}

void TCanvas::DrawRuns(int x, int y, const TBitmap& graphic, const std::vector<PixelRun>& runs,
                       const TRect& clipRect) {
    // Target pixels that may be touched: the graphic's place on the target, and within it the clip.
    const Clip c = clip(x, y, graphic.Width(), graphic.Height(), target_.Width(), target_.Height());
    const TRect area = intersect(TRect{c.x0, c.y0, c.x1, c.y1}, clipRect);
    if (&graphic != &target_) {
        eachReachable(area, [&](const TRect& part) {
            // What the runs touched: the clear parts of a sprite (the empty sky above a carpet)
            // are no change, so they need not be put back or shown again.
            TRect touched{part.Right, part.Bottom, part.Left, part.Top};
            for (const PixelRun& run : runs) {
                const int ty = y + run.row; // inside the target: the graphic's rows were clipped
                if (ty < part.Top || ty >= part.Bottom) continue;
                const long long b = std::max((long long)x + run.begin, (long long)part.Left);
                const long long e = std::min((long long)x + run.end, (long long)part.Right);
                if (b >= e) continue;
                Pixel* dst = target_.rowForCanvas(ty) + b;
                const Pixel* src = graphic.row(run.row) + (b - x);
                if (run.opaque)
                    std::memcpy(dst, src, std::size_t(e - b) * sizeof(Pixel));
                else
                    blendRow(dst, src, int(e - b));
                touched = unite(touched, TRect{int(b), ty, int(e), ty + 1});
            }
            if (!isEmpty(touched)) reached(touched);
        });
    }
    done();
}

void TCanvas::StretchDraw(const TRect& dest, const TBitmap& graphic) {
    const long long dw = (long long)dest.Right - dest.Left, dh = (long long)dest.Bottom - dest.Top;
    const int sw = graphic.Width(), sh = graphic.Height();
    const Clip c = clip(dest.Left, dest.Top, extent(dest.Left, dest.Right), extent(dest.Top, dest.Bottom),
                        target_.Width(), target_.Height());
    if (!c.empty() && sw > 0 && sh > 0 && &graphic != &target_) {
        // Sample the source at the centre of each destination pixel.
        std::vector<int> columns(std::size_t(c.x1 - c.x0));
        for (int tx = c.x0; tx < c.x1; ++tx) {
            const long long dx = (long long)tx - dest.Left;
            columns[std::size_t(tx - c.x0)] = int(((2 * dx + 1) * sw) / (2 * dw));
        }
        eachReachable(TRect{c.x0, c.y0, c.x1, c.y1}, [&](const TRect& r) {
            for (int ty = r.Top; ty < r.Bottom; ++ty) {
                const long long dy = (long long)ty - dest.Top;
                const Pixel* src = graphic.row(int(((2 * dy + 1) * sh) / (2 * dh)));
                Pixel* dst = target_.rowForCanvas(ty);
                for (int tx = r.Left; tx < r.Right; ++tx)
                    dst[tx] = blend(src[columns[std::size_t(tx - c.x0)]], dst[tx]);
            }
            reached(r);
        });
    }
    done();
}

void TCanvas::FillRect(const TRect& rect, TColor color) {
    const Clip c = clip(rect.Left, rect.Top, extent(rect.Left, rect.Right), extent(rect.Top, rect.Bottom),
                        target_.Width(), target_.Height());
    const Pixel p = pixelFromColor(color);
    eachReachable(TRect{c.x0, c.y0, c.x1, c.y1}, [&](const TRect& r) {
        for (int ty = r.Top; ty < r.Bottom; ++ty)
            std::fill(target_.rowForCanvas(ty) + r.Left, target_.rowForCanvas(ty) + r.Right, p);
        reached(r);
    });
    done();
}

// Shared set-up of the game object suites: a recording backend and a clock that stands still,
// a canvas to draw on, strips of solid frames that show which frame was drawn where, and
// picture files written for the objects to load.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "backend.h"
#include "bitmap.h"
#include "headless_backend.h"
#include "imagelist.h"
#include "picture.h"
#include "png_fixture.h"
#include "rtl.h"
#include "strip_fixture.h"

namespace objects_test {

constexpr Pixel kBackground = 0xFF0A0A0A;
constexpr Pixel kOpaqueBlack = 0xFF000000;
constexpr Pixel kOpaqueBlue = 0xFF0000FF;
constexpr Pixel kHalfRed = 0x80FF0000;

// Frame k of strip s: opaque, unlike the background and unlike every other frame.
constexpr Pixel frameColour(int strip, int k) {
    return 0xFF000000u | (Pixel(0x20 + 0x10 * k) << 16) | (Pixel(0x40 + 0x40 * strip) << 8) | 0x11u;
}

// A strip of `count` solid frames of the given size, coloured by frameColour(strip, k).
inline std::unique_ptr<TImageList> solidStrip(int strip, int count, int width, int height) {
    return testing_support::solidStrip(width, height, count,
                                       [strip](int k) { return frameColour(strip, k); });
}

// Which frame of strip s shows at (x, y): its number, -1 for the background, -2 for anything else.
inline int frameShownAt(const TBitmap& canvas, int x, int y, int strip, int count) {
    const Pixel p = canvas.pixel(x, y);
    if (p == kBackground) return -1;
    for (int k = 0; k < count; ++k)
        if (p == frameColour(strip, k)) return k;
    return -2;
}

// Writes a picture into the working directory: `body` everywhere but three marked pixels,
// opaque black at (0, 0), opaque pure blue at (1, 0) and half-transparent red at (2, 0), so a
// loaded frame tells which file it came from and what its mask colour took out.
inline void writePicture(const std::string& name, Pixel body, int width, int height) {
    TBitmap picture(width, height, body);
    picture.setPixel(0, 0, kOpaqueBlack);
    picture.setPixel(1, 0, kOpaqueBlue);
    picture.setPixel(2, 0, kHalfRed);
    testing_support::writePng(name, picture);
}

// The real pictures, for checking that they load as the objects expect.
inline std::filesystem::path assetsDir() {
    return std::filesystem::u8path(PELLORIN_ASSETS_DIR);
}
inline bool haveAssets(std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (!std::filesystem::exists(assetsDir() / std::filesystem::u8path(name))) return false;
    return true;
}

// Every test runs on a recording backend and a clock that moves only when told.
class ObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto made = std::make_unique<platform::HeadlessBackend>();
        backend_ = made.get();
        platform::setBackend(std::move(made));
        rtl::setClockSource(&clock_);
    }
    void TearDown() override {
        rtl::setClockSource(nullptr);
        platform::setBackend(nullptr);
    }

    // The sounds started so far, in order.
    std::vector<std::string> sounds() const { return backend_->sounds(); }
    void clearSounds() { backend_->clearSounds(); }

    rtl::ScriptedClock clock_;
    TBitmap canvas_{1280, 668, kBackground};

private:
    platform::HeadlessBackend* backend_ = nullptr;
};

} // namespace objects_test

// Checks every shipped picture and sound: it decodes, has its exact size, and keeps the
// transparency rule its sprite strip relies on, so a redrawn asset cannot break the game's look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "picture.h"

using platform::alphaOf;

namespace {

const std::string assetsDir = PELLORIN_ASSETS_DIR;

enum class Rule {
    Opaque,   // every pixel fully opaque
    BlackKey, // opaque black is keyed out, so no visible pixel may be pure black
    BlueKey,  // pure blue is keyed out, so no visible pixel may be pure blue
    Soft,     // an alpha picture with a share of fully transparent pixels and soft edges
};

struct PictureCase {
    const char* label; // the test's name
    const char* name;
    int width, height;
    Rule rule;
    double minTransparent = 0, maxTransparent = 0;        // Soft only: share of alpha-0 pixels
    int firstVisibleRowMin = -1, firstVisibleRowMax = -1; // where the drawing starts, if it matters
};

// The carpets' pile tips must sit near row 166 (field y 540, where the flea's frame starts),
// a wave must tower well above them, and the flea's feet must reach its frame's bottom rows.
const PictureCase pictureCases[] = {
    {"background", "background_entity.png", 1280, 668, Rule::Opaque},
    {"comic", "fluffycomix.png", 1024, 680, Rule::Opaque},
    {"carpet2", "carpet2.png", 128, 256, Rule::BlackKey, 0, 0, 150, 180},
    {"carpet1", "carpet1.png", 128, 256, Rule::BlackKey, 0, 0, 0, 100},
    {"carpet3", "carpet3.png", 128, 256, Rule::BlackKey, 0, 0, 0, 100},
    {"flea1", "Бегущая_блоха_1.png", 128, 128, Rule::BlueKey},
    {"flea2", "Бегущая_блоха_2.png", 128, 128, Rule::BlueKey},
    {"flea3", "Бегущая_блоха_3.png", 128, 128, Rule::BlueKey},
    {"dust", "Шерсть.png", 128, 128, Rule::BlackKey},
    {"title_background", "title/background.png", 1680, 1024, Rule::Opaque},
    {"title_static", "title/static.png", 415, 466, Rule::Soft, 0.15, 0.35},
    {"title_sprite1", "title/sprite1.png", 534, 544, Rule::Soft, 0.3, 0.5},
    {"title_sprite2", "title/sprite2.png", 568, 517, Rule::Soft, 0.3, 0.5},
    {"title_sprite3", "title/sprite3.png", 546, 540, Rule::Soft, 0.3, 0.5},
};

// Test names show the picture, not the bytes of its table row.
void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.label;
}

class ShippedPicture : public testing::TestWithParam<PictureCase> {};

TEST_P(ShippedPicture, DecodesAtItsSizeAndKeepsItsTransparencyRule) {
    const PictureCase& c = GetParam();
    TPicture picture;
    ASSERT_NO_THROW(picture.LoadFromFile(assetsDir + "/" + c.name));
    const TBitmap& bitmap = *picture.Bitmap();
    ASSERT_EQ(bitmap.Width(), c.width);
    ASSERT_EQ(bitmap.Height(), c.height);

    long transparent = 0, soft = 0, badPixels = 0;
    int firstVisibleRow = -1, lastVisibleRow = -1;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const Pixel p = bitmap.pixel(x, y);
            const std::uint8_t alpha = alphaOf(p);
            const Pixel rgb = p & 0xFFFFFFu;
            transparent += alpha == 0;
            soft += alpha > 0 && alpha < 255;
            if (alpha != 0) {
                firstVisibleRow = firstVisibleRow < 0 ? y : firstVisibleRow;
                lastVisibleRow = y;
            }
            switch (c.rule) {
            case Rule::Opaque:
                badPixels += alpha != 255;
                break;
            case Rule::BlackKey:
                badPixels += alpha != 0 && rgb == 0x000000u;
                break;
            case Rule::BlueKey:
                badPixels += alpha != 0 && rgb == 0x0000FFu;
                break;
            case Rule::Soft:
                break;
            }
        }
    }
    EXPECT_EQ(badPixels, 0) << c.name;
    const double pixels = double(c.width) * c.height;
    if (c.rule == Rule::Soft) {
        EXPECT_GE(transparent / pixels, c.minTransparent) << c.name;
        EXPECT_LE(transparent / pixels, c.maxTransparent) << c.name;
        EXPECT_GT(soft / pixels, 0.01) << c.name << ": edges should fade, not cut off";
    }
    if (c.rule == Rule::BlackKey || c.rule == Rule::BlueKey) {
        EXPECT_GT(transparent, 0) << c.name << ": a sprite needs a transparent surround";
        EXPECT_GE(lastVisibleRow, c.height - 8) << c.name << ": it must reach its bottom rows";
    }
    if (c.firstVisibleRowMin >= 0) {
        EXPECT_GE(firstVisibleRow, c.firstVisibleRowMin) << c.name;
        EXPECT_LE(firstVisibleRow, c.firstVisibleRowMax) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Assets, ShippedPicture, testing::ValuesIn(pictureCases),
                         [](const testing::TestParamInfo<PictureCase>& info) {
                             return std::string(info.param.label);
                         });

// What a WAV file says about itself and its loudest sample.
struct WaveInfo {
    bool riffWave = false, pcm16 = false;
    std::uint32_t sampleRate = 0;
    double seconds = 0, peakDbfs = -1000;
};

std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | b[at + std::size_t(i)];
    return v;
}

WaveInfo readWave(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WaveInfo w;
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return w;
    w.riffWave = true;
    std::uint32_t channels = 0;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + std::ptrdiff_t(at), b.begin() + std::ptrdiff_t(at) + 4);
        const std::size_t size = le(b, at + 4, 4), body = at + 8;
        if (body + size > b.size()) break;
        if (id == "fmt " && size >= 16) {
            channels = le(b, body + 2, 2);
            w.sampleRate = le(b, body + 4, 4);
            w.pcm16 = le(b, body, 2) == 1 && le(b, body + 14, 2) == 16 && channels > 0;
        } else if (id == "data" && w.pcm16) {
            int peak = 0;
            for (std::size_t i = 0; i + 1 < size; i += 2)
                peak = std::max(peak, std::abs(int(std::int16_t(le(b, body + i, 2)))));
            w.seconds = double(size) / (2.0 * channels * w.sampleRate);
            w.peakDbfs = peak > 0 ? 20 * std::log10(peak / 32768.0) : -1000;
        }
        at = body + size + (size & 1);
    }
    return w;
}

struct SoundCase {
    const char* name;
    double maxSeconds;
};

// The title sound repeats every five seconds, so it must end before the next start.
const SoundCase soundCases[] = {
    {"ui.wav", 2}, {"oppa.wav", 2}, {"bdishch.wav", 2}, {"sobaka_shuh-shuh.wav", 5}};

void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.name;
}

class ShippedSound : public testing::TestWithParam<SoundCase> {};

TEST_P(ShippedSound, IsShortCleanPcmAtOneLoudness) {
    const SoundCase& c = GetParam();
    const WaveInfo w = readWave(assetsDir + "/" + c.name);
    ASSERT_TRUE(w.riffWave) << c.name;
    ASSERT_TRUE(w.pcm16) << c.name;
    EXPECT_TRUE(w.sampleRate == 22050 || w.sampleRate == 44100) << c.name << ": " << w.sampleRate;
    EXPECT_GT(w.seconds, 0) << c.name;
    EXPECT_LT(w.seconds, c.maxSeconds) << c.name;
    EXPECT_GE(w.peakDbfs, -6) << c.name;
    EXPECT_LE(w.peakDbfs, -0.5) << c.name << ": too close to clipping";
}

INSTANTIATE_TEST_SUITE_P(Assets, ShippedSound, testing::ValuesIn(soundCases),
                         [](const testing::TestParamInfo<SoundCase>& info) {
                             std::string name = info.param.name;
                             name = name.substr(0, name.find('.'));
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace

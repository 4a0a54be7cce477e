// Loading pictures: pixels and alpha arrive intact, bad files give clear errors and change nothing.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "canvas.h"
#include "picture.h"
#include "png_fixture.h"

using namespace testing_support;

namespace {

// Six pixels in row order, so entry i lands at (i % 3, i / 3): entry 3, fully transparent, is at
// (0, 1) and entry 4, half-transparent 0x80102030, at (1, 1). Tests below address these positions
// directly, so reordering the list breaks them.
TBitmap sample() {
    TBitmap b(3, 2);
    const Pixel pixels[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x00000000, 0x80102030, 0xFFFFFFFF};
    for (int i = 0; i < 6; ++i)
        b.setPixel(i % 3, i / 3, pixels[i]);
    return b;
}

// A size mismatch returns from this helper before the loop, so no pixel is read outside the
// smaller bitmap. The return leaves only the helper; the calling test carries on.
void expectSamePixels(const TBitmap& got, const TBitmap& want) {
    ASSERT_EQ(got.Width(), want.Width());
    ASSERT_EQ(got.Height(), want.Height());
    for (int y = 0; y < want.Height(); ++y)
        for (int x = 0; x < want.Width(); ++x)
            EXPECT_EQ(got.pixel(x, y), want.pixel(x, y)) << x << "," << y;
}

class PictureTest : public ::testing::Test {
protected:
    ScopedWorkDir dir;
};

TEST_F(PictureTest, LoadsEveryKindWithItsTransparency) {
    const TBitmap want = sample();
    for (PngKind kind : {PngKind::Rgba, PngKind::Palette}) {
        // Both rounds reuse one file name, so the second load has to show the new contents of the
        // file.
        writePng("p.png", want, kind);
        TPicture picture;
        picture.LoadFromFile("p.png");
        expectSamePixels(*picture.Bitmap(), want);
        EXPECT_FALSE(picture.Bitmap()->isOpaque());
    }
    // Without stored alpha the result cannot equal the sample, so single pixels are compared:
    // 0x80102030 comes back as 0xFF102030.
    writePng("rgb.png", want, PngKind::Rgb);
    TPicture rgb;
    rgb.LoadFromFile("rgb.png");
    EXPECT_EQ(rgb.Bitmap()->pixel(0, 1), 0xFF000000u); // alpha dropped, colour kept
    EXPECT_EQ(rgb.Bitmap()->pixel(1, 1), 0xFF102030u);
    EXPECT_TRUE(rgb.Bitmap()->isOpaque());
}

TEST_F(PictureTest, NamesAreUtf8AndTheExtensionIgnoresCase) {
    for (const char* name : {"Шерсть.png", "Бегущая_блоха_1.png", "UPPER.PNG", "mixed.Png"}) {
        writePng(name, sample());
        TPicture picture;
        picture.LoadFromFile(name);
        EXPECT_EQ(picture.Width(), 3) << name;
    }
}

// One way for a load to fail. `make` is a plain function pointer, so the lambdas in the table must
// not capture anything; `reason` is searched for as a part of the message.
struct BadFile {
    const char* label;
    const char* name;
    void (*make)(const char* name);
    const char* reason;
};

// The size cases hold a header and no image data, yet expect the size message rather than the
// truncation one, so size is judged first. 8193 x 1 has few pixels and fails on its side; 4097 x
// 4097 has shorter sides and fails on its 16,785,409 pixels. The last two entries are valid PNG
// data under a name that does not end in .png.
const BadFile badFiles[] = {
    {"missing", "missing.png", [](const char*) {}, "file not found"},
    {"directory", "folder.png", [](const char* n) { std::filesystem::create_directory(n); },
     "is a directory"},
    {"empty", "empty.png", [](const char* n) { writeFile(n, {}); }, "empty file"},
    {"random bytes", "noise.png",
     [](const char* n) {
         writeFile(n, {0x12, 0x99, 0x00, 0x7F, 0x45, 0x1, 0x2, 0x3, 0x4, 0x5});
     },
     "not a PNG picture"},
    {"truncated", "cut.png",
     [](const char* n) {
         TBitmap big(40, 40, 0xFF336699);
         auto bytes = encodePng(big);
         bytes.resize(bytes.size() / 2);
         writeFile(n, bytes);
     },
     "truncated or corrupt picture"},
    {"header only", "head.png", [](const char* n) { writeFile(n, pngHeaderOnly(4, 4)); },
     "truncated or corrupt picture"},
    {"huge", "huge.png", [](const char* n) { writeFile(n, pngHeaderOnly(60000, 60000)); },
     "picture too large: 60000 x 60000"},
    {"too wide", "wide.png", [](const char* n) { writeFile(n, pngHeaderOnly(8193, 1)); },
     "picture too large: 8193 x 1"},
    {"too many pixels", "many.png", [](const char* n) { writeFile(n, pngHeaderOnly(4097, 4097)); },
     "picture too large: 4097 x 4097"},
    {"zero width", "zero.png", [](const char* n) { writeFile(n, pngHeaderOnly(0, 5)); },
     "bad picture size: 0 x 5"},
    {"wrong extension", "picture.bmp", [](const char* n) { writePng(n, sample()); }, "not a PNG picture"},
    {"no extension", "png", [](const char* n) { writePng(n, sample()); }, "not a PNG picture"},
};

TEST_F(PictureTest, BadFilesRaiseNamingFileDirectoryAndReasonAndKeepTheOldPicture) {
    for (const BadFile& bad : badFiles) {
        SCOPED_TRACE(bad.label);
        bad.make(bad.name);
        writePng("good.png", sample());
        TPicture picture;
        picture.LoadFromFile("good.png");
        // Taken after the good load, so the comparisons after the catch show that the failed load
        // neither replaced the bitmap nor counted as a change.
        TBitmap* const held = picture.Bitmap();
        const auto generation = picture.generation();
        try {
            picture.LoadFromFile(bad.name);
            // Not fatal, so the checks on the kept picture and the remaining table entries still
            // run.
            ADD_FAILURE() << "no error";
        } catch (const EPlatformError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(std::string("\"") + bad.name + "\""), std::string::npos) << what;
            EXPECT_NE(what.find("(in " + std::filesystem::current_path().string() + ")"), std::string::npos)
                << what;
            EXPECT_NE(what.find(bad.reason), std::string::npos) << what;
        }
        EXPECT_EQ(picture.Bitmap(), held);
        EXPECT_EQ(picture.generation(), generation);
        expectSamePixels(*picture.Bitmap(), sample());
    }
}

TEST_F(PictureTest, CorruptDataCarriesTheDecodersReason) {
    auto bytes = encodePng(TBitmap(8, 8, 0xFF00FF00));
    // A PNG ends with a 12-byte end chunk, preceded by the data chunk's 4-byte checksum, so the
    // last data byte is at size - 17 and size - 20 is still data. The length stays the same, which
    // leaves corruption as the only cause.
    bytes[bytes.size() - 20] ^= 0xFF; // inside the data chunk: its checksum no longer matches
    try {
        TPicture().LoadFromMemory(bytes.data(), bytes.size(), "bent.png");
        FAIL() << "no error";
    } catch (const EPlatformError& e) {
        const std::string what = e.what();
        // A load from memory has no directory to report, so the reason follows the name at once.
        // The open parenthesis at the end requires the decoder's own text after it.
        EXPECT_NE(what.find("cannot load picture \"bent.png\": truncated or corrupt picture ("),
                  std::string::npos)
            << what;
    }
}

TEST_F(PictureTest, MemoryLoadsAndEmptyPictures) {
    TPicture picture;
    EXPECT_TRUE(picture.empty());
    EXPECT_EQ(picture.Bitmap()->Width(), 0);
    EXPECT_EQ(picture.Bitmap()->Height(), 0);
    // Binding to a const reference keeps the temporary alive to the end of the test and makes the
    // next line call Bitmap() on a const picture.
    const TPicture& constant = TPicture();
    EXPECT_EQ(constant.Bitmap()->Width(), 0);

    const auto bytes = encodePng(sample());
    picture.LoadFromMemory(bytes.data(), bytes.size(), "embedded.png");
    EXPECT_FALSE(picture.empty());
    expectSamePixels(*picture.Bitmap(), sample());
    // The bytes are the valid ones just loaded; the name's extension alone gets them refused.
    EXPECT_THROW(picture.LoadFromMemory(bytes.data(), bytes.size(), "embedded.jpg"), EPlatformError);
    EXPECT_THROW(picture.LoadFromMemory(bytes.data(), 0, "embedded.png"), EPlatformError);
    // Neither failed load has disturbed the picture loaded before them.
    expectSamePixels(*picture.Bitmap(), sample());
}

TEST_F(PictureTest, ContentChangesCountAndTheBitmapObjectStays) {
    writePng("a.png", sample());
    writePng("b.png", TBitmap(5, 5, 0xFF0A0B0C));
    TPicture picture;
    picture.LoadFromFile("a.png");
    TBitmap* const bitmap = picture.Bitmap();
    TCanvas* const canvas = bitmap->Canvas();
    auto last = picture.generation();

    picture.LoadFromFile("b.png");
    // Generations are compared only for growth, so a load may raise the number by more than one.
    EXPECT_GT(picture.generation(), last);
    EXPECT_EQ(picture.Bitmap(), bitmap);
    EXPECT_EQ(picture.Bitmap()->Canvas(), canvas);
    EXPECT_EQ(picture.Width(), 5);

    last = picture.generation();
    // This canvas was fetched before the second load. Drawing through it must still reach the
    // picture's current bitmap and raise the picture's generation.
    canvas->FillRect({0, 0, 1, 1}, 0);
    EXPECT_GT(picture.generation(), last);

    TBitmap source = sample();
    last = picture.generation();
    picture.Assign(source);
    EXPECT_GT(picture.generation(), last);
    source.setPixel(0, 0, 0xFF777777);
    EXPECT_EQ(picture.Bitmap()->pixel(0, 0), 0xFFFF0000u); // a copy, not a view
}

} // namespace

// Fonts through fontconfig and SDL_ttf. fontconfig always answers with some font, so the
// family it gives is compared with the one asked for before our substitute is taken.
#include "sdl_text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <tuple>

#include "fonts.h"
#include "platform_error.h"

namespace platform {
namespace {

// Resolves a requested font name and weight to a font file, opens it at a pixel size, and measures
// or draws UTF-8 text with it. Measuring and drawing both get their font from Fonts::get, which
// caches in two stages: first the face found for a name and weight, then the open font for that
// face and size. The caches live as long as the SdlText, and fontconfig is asked just when a name
// and weight is new.
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// Null when fontconfig does not start or has nothing to offer. The start is tried once, and its
// outcome holds for later calls.
PatternPtr matchFamily(const std::string& family, bool bold) {
    static const bool ready = FcInit() == FcTrue;
    if (!ready) return nullptr;
    PatternPtr pattern(FcPatternCreate());
    if (!pattern) return nullptr;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // The configuration's rules and then the defaults must be filled in before FcFontMatch, which
    // expects a completed pattern.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    return PatternPtr(FcFontMatch(nullptr, pattern.get(), &result));
}

// A font may carry several family names, such as localized ones, so each is compared until the
// index runs out.
bool hasFamily(FcPattern* match, const std::string& family) {
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i)
        if (sameFontName(reinterpret_cast<const char*>(value), family)) return true;
    return false;
}

// The face a match describes; false when it names no file.
bool faceFromMatch(FcPattern* match, bool bold, FontFace& face) {
    // The strings read here belong to the match; the face takes copies, so it outlives the
    // pattern. Nothing is written to the face before a file is found.
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) return false;
    face.file = reinterpret_cast<const char*>(file);
    FcChar8* family = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
        face.family = reinterpret_cast<const char*>(family);
    int index = 0;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
    // Stays regular when the match states no weight, so a bold request is then thickened.
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    face.bold = bold;
    // Bold is drawn artificially only when the file is lighter than demibold; a real bold face is
    // not thickened twice.
    face.emboldenInRenderer = bold && weight < FC_WEIGHT_DEMIBOLD;
    return true;
}

struct FontDeleter {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

} // namespace

// Tries the family asked for, then its substitute, then the first match whatever its name. A
// substitute may force bold, but the last resort goes back to the weight requested. Throws when
// none names a file.
FontFace findFontFace(const std::string& family, bool bold) {
    FontFace face;
    PatternPtr match = matchFamily(family, bold);
    if (match && hasFamily(match.get(), family) && faceFromMatch(match.get(), bold, face)) return face;
    const FontSubstitute substitute = fontSubstitute(family);
    const bool substituteBold = bold || substitute.bold;
    PatternPtr other = matchFamily(substitute.family, substituteBold);
    // Without the substitute installed, whatever fontconfig offers still beats no text.
    if (faceFromMatch(other.get(), substituteBold, face) || faceFromMatch(match.get(), bold, face))
        return face;
    throw EPlatformError("no font found for \"" + family + "\" (fontconfig has no font files)");
}

// Faces are keyed by what was asked for, open fonts by what was found, so two names that resolve
// to one file share a font. Nothing is evicted, which keeps pointers from get valid until the
// SdlText goes.
struct SdlText::Fonts {
    bool ready = false;
    std::map<std::pair<std::string, bool>, FontFace> faces;
    std::map<std::tuple<std::string, int, int, bool>, FontPtr> open;

    TTF_Font* get(const FontSpec& spec);
};

TTF_Font* SdlText::Fonts::get(const FontSpec& spec) {
    // A failed library start surfaces here, at the first use of text, not in the constructor.
    if (!ready)
        throw EPlatformError(std::string("cannot draw text: the font library did not start (SDL_ttf: ") +
                             TTF_GetError() + ")");
    auto faceIt = faces.find({spec.name, spec.bold});
    if (faceIt == faces.end())
        faceIt =
            faces.emplace(std::make_pair(spec.name, spec.bold), findFontFace(spec.name, spec.bold)).first;
    const FontFace& face = faceIt->second;
    // SDL_ttf sizes in points at 72 dpi, which is pixels of the em.
    const int size = std::max(1, spec.pixelHeight);
    // The emboldening flag is part of the key because the style is set on the open font itself:
    // regular and thickened text from one file need separate fonts. A height of 0 or less has
    // become size 1.
    const auto key = std::make_tuple(face.file, face.index, size, face.emboldenInRenderer);
    auto fontIt = open.find(key);
    if (fontIt == open.end()) {
        FontPtr font(TTF_OpenFontIndex(face.file.c_str(), size, face.index));
        if (!font) throw EPlatformError("cannot open font file \"" + face.file + "\": " + TTF_GetError());
        if (face.emboldenInRenderer) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
        fontIt = open.emplace(key, std::move(font)).first;
    }
    return fontIt->second.get();
}

SdlText::SdlText() : fonts_(std::make_unique<Fonts>()) {
    fonts_->ready = TTF_Init() == 0;
}

SdlText::~SdlText() {
    // Read before the reset, since the flag lives in the object being destroyed.
    const bool ready = fonts_->ready;
    fonts_.reset(); // every font closes before the library goes
    if (ready) TTF_Quit();
}

TextMetrics SdlText::measureText(const std::string& utf8, const FontSpec& font) {
    TTF_Font* ttf = fonts_->get(font);
    // The height is the font's, whatever the text; empty or unmeasurable text keeps it with width
    // 0.
    TextMetrics size{0, TTF_FontHeight(ttf)};
    if (!utf8.empty() && TTF_SizeUTF8(ttf, utf8.c_str(), &size.width, nullptr) != 0) size.width = 0;
    return size;
}

// Empty text and failed drawing give a bitmap of width 0 and the font's height, but a font that
// cannot be found or opened throws.
TBitmap SdlText::renderText(const std::string& utf8, const FontSpec& font, TColor color) {
    TTF_Font* ttf = fonts_->get(font);
    if (utf8.empty()) return TBitmap(0, TTF_FontHeight(ttf));
    const Pixel ink = pixelFromColor(color);
    // The casts keep the low byte of each shift: ink 0x336699 gives 0x33, 0x66 and 0x99.
    const SDL_Color fg{Uint8(ink >> 16), Uint8(ink >> 8), Uint8(ink), 255};
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(ttf, utf8.c_str(), fg);
    if (!drawn) return TBitmap(0, TTF_FontHeight(ttf));
    // Puts the pixels into the 32-bit layout that the row copy below relies on, with the glyphs'
    // coverage in the alpha byte.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(drawn);
    if (!argb) return TBitmap(0, TTF_FontHeight(ttf));
    TBitmap text(argb->w, argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Pitch counts bytes and may include padding, so the row is located in bytes before the
        // cast: with pitch 64, row 2 starts at byte 128.
        const auto* src =
            reinterpret_cast<const Pixel*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        std::copy(src, src + argb->w, text.writableRow(y));
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return text;
}

} // namespace platform

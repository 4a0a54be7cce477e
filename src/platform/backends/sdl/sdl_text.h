// Text for labels and buttons: fonts found by family name through fontconfig, with a fixed
// substitute for families this system lacks, drawn by SDL_ttf into straight-alpha bitmaps.
#pragma once

#include <memory>
#include <string>

#include "backend.h"

namespace platform {

// The font file chosen for a family name.
struct FontFace {
    std::string file;
    int index = 0;                   // the face inside a collection file
    std::string family;              // the family the file belongs to
    bool bold = false;               // the face is bold, or is to be emboldened
    bool emboldenInRenderer = false; // no bold face installed: SDL_ttf thickens the regular one
};

// Looks the family up; where the system gives a different family, our substitute is used:
// serif faces for the serif families the forms ask for, Liberation Sans for anything else.
// Raises EPlatformError when fontconfig finds no font file at all.
FontFace findFontFace(const std::string& family, bool bold);

class SdlText : public TextService {
public:
    SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    ~SdlText() override;
    TextMetrics measureText(const std::string& utf8, const FontSpec& font) override;
    TBitmap renderText(const std::string& utf8, const FontSpec& font, TColor color) override;

private:
    struct Fonts;
    std::unique_ptr<Fonts> fonts_;
};

} // namespace platform

// Text through GDI: fonts by family name, with fixed substitutes for families that are not
// installed, measured and drawn on one line as coverage in the asked colour.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "backend.h"

namespace platform::win32 {

// The face a request ends up with. An empty family asks GDI for the system's default face of
// that kind (serif or sans).
struct FontChoice {
    std::string family;
    bool bold = false;
    bool serif = false;
};

// The named family where `installed` says it is there; otherwise Times New Roman becomes
// Liberation Serif, Elephant and Cooper Black become a bold Liberation Serif, and any other name
// Liberation Sans; when the substitute is absent too, the system's default serif or sans.
FontChoice chooseFont(const FontSpec& font, const std::function<bool(const std::string&)>& installed);

class GdiText : public TextService {
public:
    GdiText();
    ~GdiText() override;
    GdiText(const GdiText&) = delete;
    GdiText& operator=(const GdiText&) = delete;

    // Whether GDI knows a font family of this name (any case).
    bool installed(const std::string& family);
    // The size of the line: its advance width and the font's full cell height.
    TextMetrics measureText(const std::string& utf8, const FontSpec& font) override;
    // The line drawn in `color` on a transparent bitmap of the measured size.
    TBitmap renderText(const std::string& utf8, const FontSpec& font, TColor color) override;

private:
    struct Gdi;
    void* fontFor(const FontSpec& font);
    std::unique_ptr<Gdi> gdi_;
    std::map<std::string, bool> installed_;
    std::map<std::string, void*> fonts_; // keyed by name, height and weight; GDI font handles
};

} // namespace platform::win32

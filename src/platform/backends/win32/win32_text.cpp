// Text through GDI: the family chosen (or substituted), a line drawn white on black into a
// 32-bit DIB section, and the grey coverage turned into the alpha of the asked colour.
#include "win32_text.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>

#include "fonts.h"
#include "win32_utf8.h"

namespace platform::win32 {
namespace {

// Works byte by byte; the lambda takes unsigned char because std::tolower is undefined for
// negative values, which UTF-8 bytes above 127 would be as signed char.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// GDI calls this once per matching font, so being called at all is the answer; `found` carries the
// address of the bool in installed().
int CALLBACK noteFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0; // one is enough
}

} // namespace

// The substitute is looked up even for an installed family, since its serif flag goes into the
// result either way.
FontChoice chooseFont(const FontSpec& font, const std::function<bool(const std::string&)>& installed) {
    const FontSubstitute sub = fontSubstitute(font.name);
    if (installed(font.name)) return {font.name, font.bold, sub.serif};
    // A bold substitute stays bold even when its family is absent too and the name is left empty.
    if (sub.serif) return {installed(sub.family) ? sub.family : std::string(), font.bold || sub.bold, true};
    if (installed(sub.family)) return {sub.family, font.bold, false};
    return {std::string(), font.bold, false};
}

struct GdiText::Gdi {
    HDC dc = CreateCompatibleDC(nullptr);
    ~Gdi() {
        if (dc) DeleteDC(dc);
    }
};

GdiText::GdiText() : gdi_(std::make_unique<Gdi>()) {}

// Runs before gdi_ is destroyed. The fonts can be deleted because measuring and drawing put the
// DC's earlier font back each time.
GdiText::~GdiText() {
    for (auto& entry : fonts_)
        DeleteObject(static_cast<HFONT>(entry.second));
}

// Both answers are cached under the lower-case name, so a font installed later goes unnoticed by
// this object.
bool GdiText::installed(const std::string& family) {
    const std::string key = lower(family);
    if (const auto it = installed_.find(key); it != installed_.end()) return it->second;
    const std::wstring face = widen(family);
    bool found = false;
    // An empty face name would match every family, and a longer one would overrun lfFaceName,
    // which needs room for its terminating zero.
    if (!face.empty() && face.size() < LF_FACESIZE && gdi_->dc) {
        LOGFONTW query{};
        query.lfCharSet = DEFAULT_CHARSET;
        std::copy(face.begin(), face.end(), query.lfFaceName);
        EnumFontFamiliesExW(gdi_->dc, &query, noteFamily, reinterpret_cast<LPARAM>(&found), 0);
    }
    installed_[key] = found;
    return found;
}

void* GdiText::fontFor(const FontSpec& font) {
    // Height 0 would make GDI pick a default size, so 0 and negative heights become 1.
    const int height = std::max(1, font.pixelHeight);
    // Arial at 16 pixels in bold gives "arial", a newline, then "16b".
    const std::string key = lower(font.name) + '\n' + std::to_string(height) + (font.bold ? "b" : "");
    if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const FontChoice choice = chooseFont(font, [this](const std::string& name) { return installed(name); });
    const std::wstring face = widen(choice.family);
    // A negative height asks for the em height; grey anti-aliasing gives plain coverage.
    HFONT made = CreateFontW(-height, 0, 0, 0, choice.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                             VARIABLE_PITCH | (choice.serif ? FF_ROMAN : FF_SWISS), face.c_str());
    if (!made) made = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    fonts_[key] = made;
    return made;
}

TextMetrics GdiText::measureText(const std::string& utf8, const FontSpec& font) {
    if (!gdi_->dc) return {};
    const std::wstring text = widen(utf8);
    HGDIOBJ before = SelectObject(gdi_->dc, static_cast<HFONT>(fontFor(font)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(gdi_->dc, &metrics);
    SIZE size{};
    // Empty text keeps width 0 but still reports the font's height.
    if (!text.empty()) GetTextExtentPoint32W(gdi_->dc, text.c_str(), int(text.size()), &size);
    SelectObject(gdi_->dc, before);
    return {int(size.cx), int(metrics.tmHeight)};
}

TBitmap GdiText::renderText(const std::string& utf8, const FontSpec& font, TColor color) {
    const TextMetrics size = measureText(utf8, font);
    TBitmap out(std::max(0, size.width), std::max(0, size.height), 0);
    // Also the way out for empty text or a missing DC, as a DIB section cannot have a zero side.
    if (size.width <= 0 || size.height <= 0) return out;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size.width;
    info.bmiHeader.biHeight = -size.height; // top-down rows, as ours are
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP canvas = CreateDIBSection(gdi_->dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!canvas || !bits) return out;
    const std::size_t pixels = std::size_t(size.width) * std::size_t(size.height);
    std::memset(bits, 0, pixels * 4);
    HGDIOBJ oldBitmap = SelectObject(gdi_->dc, canvas);
    HGDIOBJ oldFont = SelectObject(gdi_->dc, static_cast<HFONT>(fontFor(font)));
    // White on black makes each colour byte equal the pixel's coverage.
    SetTextColor(gdi_->dc, RGB(255, 255, 255));
    SetBkMode(gdi_->dc, TRANSPARENT);
    const std::wstring text = widen(utf8);
    RECT area{0, 0, size.width, size.height};
    DrawTextW(gdi_->dc, text.c_str(), int(text.size()), &area,
              DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
    // GDI may batch drawing calls; without the flush the bits could be read before the text
    // reaches them.
    GdiFlush();
    const auto* drawn = static_cast<const std::uint8_t*>(bits);
    Pixel* target = out.writableData();
    for (std::size_t i = 0; i < pixels; ++i) {
        // The fourth byte is no colour and is skipped. Coverage 128 with colour 0x000000FF (red)
        // becomes pixel 0x80FF0000.
        const std::uint8_t coverage = std::max({drawn[4 * i], drawn[4 * i + 1], drawn[4 * i + 2]});
        target[i] = coverage ? pixelFromColor(color, coverage) : 0;
    }
    // The bitmap must leave the DC before it is deleted, as GDI does not delete a selected one.
    SelectObject(gdi_->dc, oldFont);
    SelectObject(gdi_->dc, oldBitmap);
    DeleteObject(canvas);
    out.updateOpacity();
    return out;
}

} // namespace platform::win32

// TLabel: one line of text in a font, sized to its caption, no background; clickable.
#pragma once

#include <string>

#include "control.h"

class TLabel : public TControl {
public:
    TLabel(TComponent* owner, TWinControl* parent);

    const std::string& Caption() const { return caption_; }
    // Sets the text; the label takes the size of its caption at once.
    void SetCaption(const std::string& text);
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);

    void paint(TCanvas& canvas, int x, int y, const TRect& clip) override;
    // Caption and Font.*, the font first.
    bool readProperty(const PropertyDef& p, PropertyReader& r) override;

protected:
    // A label keeps the size of its caption whatever bounds it is given.
    void boundsChanged() override;

private:
    void autoSize();
    std::string caption_;
    TFont font_;
    int textWidth_ = 0, textHeight_ = 0; // the caption's measured size
    TBitmap rendered_;                   // the caption as drawn, remade when caption or font change
    bool renderedValid_ = false;
};

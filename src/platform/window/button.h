// TButton: a caption on a face colour, clicked with the mouse.
#pragma once

#include <string>

#include "control.h"

class TButton : public TWinControl {
public:
    TButton(TComponent* owner, TWinControl* parent);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& text);
    TColor Color() const { return color_; }
    void SetColor(TColor c);
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);
    int TabOrder = 0;
    // Caption, Font.*, Color and TabOrder.
    bool readProperty(const PropertyDef& p, PropertyReader& r) override;

protected:
    void paintSelf(TCanvas& canvas, int x, int y, const TRect& clip) override;

private:
    std::string caption_;
    TColor color_ = clBtnFace;
    TFont font_;
    TBitmap rendered_;
    bool renderedValid_ = false;
};

// TPanel: a raised, bevelled area in its parent's colour that holds other controls.
#pragma once

#include <string>

#include "control.h"

class TPanel : public TWinControl {
public:
    TPanel(TComponent* owner, TWinControl* parent);

    // The panel's own colour once one is set; until then the colour of its parent.
    TColor Color() const;
    void SetColor(TColor c);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool v);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& text);
    int BevelWidth = 1;
    int TabOrder = 0;
    // Caption, Color, ParentColor, TabOrder and BevelWidth.
    bool readProperty(const PropertyDef& p, PropertyReader& r) override;

    // Its face is one opaque colour over all of it.
    bool coversOpaquely(const TRect& area, int x, int y) const override {
        return x <= area.Left && y <= area.Top && x + Width() >= area.Right && y + Height() >= area.Bottom;
    }

protected:
    void paintSelf(TCanvas& canvas, int x, int y, const TRect& clip) override;

private:
    TColor color_ = clBtnFace;
    bool parentColor_ = true;
    std::string caption_;
    TBitmap rendered_;
    bool renderedValid_ = false;
};

// TPanel: a raised, bevelled area in its parent's colour that holds other controls.
#pragma once

#include "control.h"

class TPanel : public TWinControl {
public:
    TPanel(TComponent* owner, TWinControl* parent);

    TColor Color() const { return color_; }
    void SetColor(TColor c);
    int BevelWidth = 1;
    int TabOrder = 0;

protected:
    void paintSelf(TCanvas& canvas, int x, int y, const TRect& clip) override;

private:
    TColor color_ = clBtnFace;
};

// The dust: its picture, its flight step, parking it after a flight, and drawing it.
#include "dust.h"

#include "bitmap.h"
#include "imagelist.h"
#include "picture.h"
#include "rounding.h"
#include "rtl.h"

TDust::TDust() {
    V0X = -25.0;
}

TDust::~TDust() = default;

void TDust::LoadImage() {
    DustImage = std::make_unique<TImageList>();
    DustImage->SetWidth(128);
    DustImage->SetHeight(128);
    TPicture picture;
    picture.LoadFromFile("Шерсть.png");
    DustImage->AddMasked(*picture.Bitmap(), TColor(0));
}

void TDust::JumpingOut(double DeltaTime) {
    // Reseeding right before the draw makes the height follow from the tick count alone.
    Randomize();
    X = V0X * DeltaTime + X;
    Y = 200 - Random(100);
}

void TDust::Desapear() {
    if (X < -130.0) {
        X = 1024.0;
        Respawned = false;
    }
}

void TDust::Draw() {
    DustImage->Draw(Canvas, roundHalfEven(X), roundHalfEven(Y), 0, true);
}

// The flea: its frames, walking animation, jumps, the walls of the field and the collision test.
#include "flea.h"

#include <string>

#include "bitmap.h"
#include "carpetarray.h"
#include "dust.h"
#include "imagelist.h"
#include "picture.h"
#include "rounding.h"
#include "sound.h"

namespace {

constexpr TColor kFleaMask = 0xFF0000; // pure blue in 0x00BBGGRR

void playSound(const char* name) {
    PlaySoundA(name, nullptr, SND_ASYNC);
}

} // namespace

TFlea::TFlea() {
    X = 120.0;
    Y = 540.0;
    NowKadr = 0;
    BeginKadr = 0;
    Dead = false;
}

TFlea::~TFlea() = default;

void TFlea::LoadFleaPictures() {
    FleaImage = std::make_unique<TImageList>();
    FleaImage->SetWidth(128);
    FleaImage->SetHeight(128);
    for (int n = 1; n <= 3; ++n) {
        TPicture picture;
        picture.LoadFromFile("Бегущая_блоха_" + std::to_string(n) + ".png");
        FleaImage->AddMasked(*picture.Bitmap(), kFleaMask);
    }
}

void TFlea::DrawFlea() {
    EndKadr = 6;
    if (NowKadr < EndKadr)
        NowKadr = NowKadr + 1;
    else
        NowKadr = BeginKadr;
    const bool airborne = Jump || JumpForward || JumpBack;
    if (airborne && V0Y < 0.0) NowKadr = EndKadr;
    if (airborne && V0Y > 0.0) NowKadr = BeginKadr;
    FleaImage->Draw(Canvas, roundHalfEven(X), roundHalfEven(Y), NowKadr / 3, true);
}

void TFlea::TypeOfJampSettings() {
    if (Jump) {
        V0X = 0.0;
        V0Y = 130.0;
        playSound("ui.wav");
    }
    if (JumpForward) {
        V0X = 20.0;
        V0Y = 100.0;
        playSound("oppa.wav");
    }
    if (JumpBack) {
        V0X = -20.0;
        V0Y = 100.0;
        playSound("oppa.wav");
    }
}

void TFlea::Jamps(double DeltaTime) {
    const double dt = DeltaTime;
    // The grouping is the game's own and has no factor one half: the arcs are tuned on it.
    X = V0X * dt + X;
    Y = (dt * dt) * G + (Y - V0Y * dt);
    V0Y = V0Y - G * dt;
    if (Y >= 540.0) {
        Y = 540.0;
        Jump = false;
        JumpForward = false;
        JumpBack = false;
    }
}

void TFlea::StopWall() {
    if (X >= 896.0) X = 896.0;
}

void TFlea::Dying() {
    if (X < -85.0) {
        Dead = true;
        Jump = false;
        JumpForward = false;
        JumpBack = false;
        Hited = false;
    }
}

void TFlea::Hit(TCarpetsArray& M, TDust& Z) {
    // A wave only catches a flea on the ground; every wave found starts the sound anew.
    const bool grounded = !Jump && !JumpForward && !JumpBack;
    for (const auto& carpet : M.ArrayOfCarpet) {
        if (carpet->RealPosition - 70.0 < X && X < carpet->RealPosition + 128.0 && carpet->Waved &&
            grounded) {
            Hited = true;
            playSound("bdishch.wav");
        }
    }
    // The dust counts in flight and while it waits, on the ground and in the air: touching
    // boxes are a hit.
    if (X + 128.0 >= Z.X && Z.X + 128.0 >= X && Z.Y + 128.0 >= Y && Y + 128.0 >= Z.Y) {
        Hited = true;
        playSound("bdishch.wav");
    }
}

// The carpet row: moving, recycling, scoring, new waves, and drawing from the two strips.
#include "carpetarray.h"

#include <map>
#include <string>

#include "bitmap.h"
#include "imagelist.h"
#include "picture.h"
#include "rounding.h"
#include "rtl.h"

namespace {

constexpr int kCarpets = 9;
constexpr TColor kCarpetMask = 0; // black

// Each carpet file is read once however often the strips take it; one that is never chosen
// is never read.
void addPicture(TImageList& strip, const std::string& fileName, std::map<std::string, TPicture>& read) {
    auto it = read.find(fileName);
    if (it == read.end()) {
        TPicture picture;
        picture.LoadFromFile(fileName);
        it = read.emplace(fileName, std::move(picture)).first;
    }
    strip.AddMasked(*it->second.Bitmap(), kCarpetMask);
}

} // namespace

void TCarpet::MoveLeft(double DeltaTime) {
    RealPosition = RealPosition - (Speed * DeltaTime);
}

TCarpetsArray::TCarpetsArray() = default;
TCarpetsArray::~TCarpetsArray() = default;

void TCarpetsArray::CarpetCreator() {
    for (int i = 0; i < kCarpets; ++i) {
        ArrayOfCarpet[i] = std::make_unique<TCarpet>();
        ArrayOfCarpet[i]->RealPosition = 1024 - 128 * i;
        ArrayOfCarpet[i]->Speed = 25.0;
        ArrayOfCarpet[i]->Waved = false;
    }
}

void TCarpetsArray::LoadCarpetsImages() {
    Randomize();
    CarperImageWave = std::make_unique<TImageList>();
    CarperImageNonWave = std::make_unique<TImageList>();
    CarperImageWave->SetHeight(256);
    CarperImageWave->SetWidth(128);
    CarperImageNonWave->SetHeight(256);
    CarperImageNonWave->SetWidth(128);
    std::map<std::string, TPicture> read;
    for (int k = 0; k < kCarpets; ++k) {
        const int r = Random(3);
        addPicture(*CarperImageWave, r == 0 ? "carpet1.png" : "carpet3.png", read);
        addPicture(*CarperImageNonWave, "carpet2.png", read);
    }
}

void TCarpetsArray::MoveCarpets(double DeltaTime) {
    Randomize();
    for (auto& carpet : ArrayOfCarpet)
        carpet->MoveLeft(DeltaTime);
    // A recycled carpet lands 128 right of carpet n, which is the row's right end once carpet i
    // is its leftmost; n is taken where it lies now, so carpet 8 sees carpet 0 after its turn.
    for (int i = 0; i < kCarpets; ++i) {
        TCarpet& carpet = *ArrayOfCarpet[i];
        if (!(carpet.RealPosition < -128.0)) continue;
        const TCarpet& n = *ArrayOfCarpet[(i + 1) % kCarpets];
        const TCarpet& m = *ArrayOfCarpet[(i + 2) % kCarpets];
        if (carpet.Waved) Score = Score + 1;
        carpet.RealPosition = n.RealPosition + 128.0;
        carpet.Waved = false;
        const int r = Random(Level);
        if (r == 0 && !n.Waved && !m.Waved) carpet.Waved = true;
    }
}

void TCarpetsArray::Draw() {
    for (const auto& carpet : ArrayOfCarpet) {
        const TImageList& strip = carpet->Waved ? *CarperImageWave : *CarperImageNonWave;
        const int frame = roundHalfEven(carpet->RealPosition * 0.0078125);
        strip.Draw(Canvas, roundHalfEven(carpet->RealPosition), 374, frame, true);
    }
}

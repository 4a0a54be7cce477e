// The carpet row: nine carpets that scroll to the left as the moving ground of the field, are
// recycled at the right end of the row, may turn into waves there, and score when a wave goes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "object.h"

class TCanvas;
class TImageList;

class TCarpet : public TObject {
public:
    bool Waved = false;
    double RealPosition = 0.0; // field x of the left edge; the carpet is 128 wide
    double Speed = 0.0;        // field pixels to the left per game-time unit

    // Called only by TCarpetsArray::MoveCarpets.
    void MoveLeft(double DeltaTime);
};

class TCarpetsArray : public TObject {
public:
    TCarpetsArray();
    ~TCarpetsArray() override;

    TCanvas* Canvas = nullptr; // the play image's canvas; not owned
    std::int32_t Score = 0;
    std::int32_t Level = 0; // a recycled carpet may become a wave when Random(Level) is 0
    std::unique_ptr<TImageList> CarperImageWave;
    std::unique_ptr<TImageList> CarperImageNonWave;
    std::array<std::unique_ptr<TCarpet>, 9> ArrayOfCarpet;

    // Start-up: lays out the nine carpets from x 1024 leftwards, then loads the two strips.
    void CarpetCreator();
    void LoadCarpetsImages();
    // One step of the row by the frame's elapsed game time.
    void MoveCarpets(double DeltaTime);
    void Draw();
};

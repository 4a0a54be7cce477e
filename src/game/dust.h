// TDust: the flying obstacle. It waits under the score panel, flies left across the field at a
// new random height every frame, and is parked back at the right edge once it has left the field.
#pragma once

#include <cstdint>
#include <memory>

#include "object.h"

class TCanvas;
class TImageList;

class TDust : public TObject {
public:
    // A new dust with its speed; the play screen sets its place and schedule.
    TDust();
    ~TDust() override;

    double X = 0.0;            // field x of the frame's left edge
    double Y = 0.0;            // field y of the frame's top edge; always a whole number once set
    TCanvas* Canvas = nullptr; // the play image's canvas; not owned
    std::unique_ptr<TImageList> DustImage;
    double V0X = 0.0;                // field pixels per game-time unit, negative: to the left
    bool Respawned = false;          // in flight
    std::int32_t RespawnedTimer = 0; // the play screen's launch countdown, in frames

    void LoadImage();
    // One flight step, in every frame while Respawned.
    void JumpingOut(double DeltaTime);
    // Every frame: parks a dust that has left the field on the left.
    void Desapear();
    void Draw();
};

// TFlea: the player's character. A 128 x 128 sprite that walks on the ground line y 540, jumps
// along a parabola driven by game time, is held off the right wall and dies past the left edge.
#pragma once

#include <cstdint>
#include <memory>

#include "object.h"

class TCanvas;
class TImageList;
class TCarpetsArray;
class TDust;

class TFlea : public TObject {
public:
    // A new flea at (120, 540), alive; the play screen sets the rest before the first frame.
    TFlea();
    ~TFlea() override;

    double X = 0.0;            // field x of the sprite's left edge
    double Y = 0.0;            // field y of the sprite's top edge; 540 on the ground line
    TCanvas* Canvas = nullptr; // the play image's canvas; not owned
    std::unique_ptr<TImageList> FleaImage;
    double V0X = 0.0;         // jump speed across, positive to the right
    double V0Y = 0.0;         // jump speed upward (y grows downward)
    double G = 0.0;           // gravity
    std::int32_t NowKadr = 0; // animation counter; the frame shown is NowKadr div 3
    std::int32_t EndKadr = 0;
    std::int32_t BeginKadr = 0;
    bool Jump = false;
    bool JumpForward = false;
    bool JumpBack = false;
    bool Dead = false;
    bool Hited = false;

    void LoadFleaPictures();
    // Once a game frame: steps the walking animation and draws the flea.
    void DrawFlea();
    // Right after a key has set a jump flag: the jump's start speeds and its sound.
    void TypeOfJampSettings();
    // Once a game frame while airborne: one step along the parabola; lands on y 540.
    void Jamps(double DeltaTime);
    void StopWall();
    void Dying();
    // The collision test against the wave carpets and the dust, once a game frame.
    void Hit(TCarpetsArray& M, TDust& Z);
};

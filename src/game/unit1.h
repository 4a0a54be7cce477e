// TForm1: the play screen. Builds the game's objects at creation, runs the title screen
// modally, then plays the comic and the game frame by frame from its timer.
#pragma once

#include <cstdint>
#include <memory>

#include "form.h"
#include "image.h"
#include "label.h"
#include "panel.h"
#include "picture.h"
#include "timer.h"

class TFlea;
class TCarpetsArray;
class TDust;

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* owner);
    ~TForm1() override;

    // Controls, made from the form definition.
    TImage* Image1 = nullptr;               // the comic, shown over the field during the first ticks
    TImage* ImageScene = nullptr;           // the play image: its bitmap is the frame buffer
    std::unique_ptr<TPicture> InvisibleFon; // the background picture
    TLabel* Label1 = nullptr;               // the score, on the panel
    TLabel* Label2 = nullptr;               // the banner that drops when the flea is lost
    TPanel* Panel1 = nullptr;               // the score panel
    TTimer* Timer1 = nullptr;               // the frame timer
    // The game's objects, made by FormCreate.
    std::unique_ptr<TFlea> Flea;
    std::unique_ptr<TCarpetsArray> CA;
    std::unique_ptr<TDust> MyDust;
    std::int32_t SchetchikZaderj = 0;    // comic ticks so far
    std::int32_t ButtonRefreshTimer = 0; // key-repeat guard, in game frames
    double OldTime = 0.0;                // previous frame's game time; below 0: none yet
    double NowTime = 0.0;                // this frame's game time

    void FormCreate(TObject* Sender);
    void FormKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
    void FormResize(TObject* Sender);
    void Label2Click(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void DeadPlayer();
    void LevelUp();
    void Respawn();

protected:
    const FormDefinition* definition() const override;
    void publish(TPublished& p) override;

private:
    void comicTick();
    void gameFrame();
    void resetGame();
    void stopFlea();
};

extern TForm1* Form1;

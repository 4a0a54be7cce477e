// The play screen: start-up of the game's objects, the frame tick, the player's keys.
#include "unit1.h"

#include <string>

#include "carpetarray.h"
#include "dust.h"
#include "flea.h"
#include "rtl.h"
#include "unit2.h"
#include "virtual_keys.h"

// Stays null until the start-up creates the form; Label2Click closes the play screen through it.
TForm1* Form1 = nullptr;

namespace {

// One game-time unit is 1/1,500,000 of a day (57.6 ms).
constexpr double kGameTimePerDay = 1500000.0;

} // namespace

TForm1::TForm1(TComponent* owner) : TForm(owner) {}
TForm1::~TForm1() = default;

// Ties the names used in definition() to the members and handlers here. The strings must match on
// both sides: the timer's OnTimer value "Timer1Timer", for instance, is the name registered below.
void TForm1::publish(TPublished& p) {
    p.field("Image1", Image1);
    p.field("ImageScene", ImageScene);
    p.field("Label1", Label1);
    p.field("Label2", Label2);
    p.field("Panel1", Panel1);
    p.field("Timer1", Timer1);
    p.method("FormCreate", [this](TObject* s) { FormCreate(s); });
    p.method("FormResize", [this](TObject* s) { FormResize(s); });
    p.method("Label2Click", [this](TObject* s) { Label2Click(s); });
    p.method("Timer1Timer", [this](TObject* s) { Timer1Timer(s); });
    p.keyMethod("FormKeyDown",
                [this](TObject* s, std::uint16_t& key, TShiftState shift) { FormKeyDown(s, key, shift); });
}

void TForm1::FormCreate(TObject*) {
    SchetchikZaderj = 0;
    SetDoubleBuffered(true);
    CA = std::make_unique<TCarpetsArray>();
    InvisibleFon = std::make_unique<TPicture>();
    InvisibleFon->LoadFromFile("background_entity.png");
    CA->Canvas = ImageScene->Canvas();
    CA->CarpetCreator();
    CA->LoadCarpetsImages();
    CA->Score = 0;
    CA->Level = 5;
    // A negative value means no earlier frame: the first game frame then takes its own time as the
    // old one and moves nothing.
    OldTime = -1.0;
    Flea = std::make_unique<TFlea>();
    Flea->Canvas = ImageScene->Canvas();
    Flea->BeginKadr = 0;
    Flea->EndKadr = 0;
    Flea->NowKadr = 0;
    Flea->LoadFleaPictures();
    stopFlea();
    MyDust = std::make_unique<TDust>();
    MyDust->X = 1024.0;
    MyDust->Y = 540.0;
    MyDust->Canvas = ImageScene->Canvas();
    MyDust->Respawned = false;
    // A first wait of 30 to 89 frames. It only counts down once the level has dropped to 4 or
    // lower.
    MyDust->RespawnedTimer = Random(60) + 30;
    MyDust->LoadImage();
    ButtonRefreshTimer = 0;
    TCustomForm::Create<TForm2>(nullptr, &Form2);
    // The title runs modally inside this handler. The timer is designed disabled and is switched
    // on only afterwards, so no comic or game tick passes before the title is done.
    Form2->ShowModal();
    Timer1->SetEnabled(true);
}

void TForm1::Timer1Timer(TObject*) {
    // Off while the tick works; comicTick and gameFrame each switch it on again, and a new branch
    // would have to do the same or the game would stand still.
    Timer1->SetEnabled(false);
    if (Form2 && Form2->CloseForm1) Close();
    // The counter starts at 0 and goes up once per comic tick, so values 0 to 10 give eleven comic
    // ticks and the twelfth tick is the first game frame.
    if (SchetchikZaderj <= 10)
        comicTick();
    else
        gameFrame();
}

void TForm1::comicTick() {
    Timer1->SetEnabled(true);
    ++SchetchikZaderj;
    Panel1->SetVisible(false);
    Image1->SetVisible(true);
    Image1->SetTransparent(true);
    Image1->SetStretch(true);
    Image1->Picture().LoadFromFile("fluffycomix.png");
}

// One game frame; the steps keep their order, which the rules of play depend on.
void TForm1::gameFrame() {
    Image1->SetVisible(false);
    Panel1->SetVisible(true);
    Timer1->SetInterval(1);
    TBitmap& scene = *ImageScene->Picture().Bitmap();
    scene.BeginUpdate(true);
    // The background goes down first; the dust, the carpets and the flea are then drawn over it in
    // that order, so the flea ends up in front.
    ImageScene->Canvas()->Draw(0, 0, *InvisibleFon->Bitmap());
    LevelUp();
    if (ButtonRefreshTimer > 0) --ButtonRefreshTimer;
    std::string score(1, ' '); // built in two steps: GCC 12's -O3 warns wrongly on " " + text
    score += std::to_string(CA->Score);
    Label1->SetCaption(score);
    // A 16 ms frame is about 0.28 units, which moves a carpet of speed 25 about 7 pixels.
    NowTime = Now() * kGameTimePerDay;
    if (OldTime < 0) OldTime = NowTime;
    const double dt = NowTime - OldTime;
    // The row stands still while the flea is dead, but OldTime goes on advancing, so it does not
    // leap at the revival.
    if (!Flea->Dead) CA->MoveCarpets(dt);
    // The countdown also runs during a flight. Launched with 200 and gone after 150 frames, the
    // dust waits 50 more; if the flight outlasts the count, the next launch follows in the frame
    // after parking.
    if (CA->Level <= 4) {
        if (MyDust->RespawnedTimer > 0 || MyDust->Respawned) {
            --MyDust->RespawnedTimer;
        } else {
            MyDust->RespawnedTimer = 200 + Random(60);
            MyDust->Respawned = true;
        }
    }
    if (MyDust->Respawned) MyDust->JumpingOut(dt);
    MyDust->Desapear();
    MyDust->Draw();
    CA->Draw();
    DeadPlayer();
    // Tested after the carpets and the dust have moved, so the hit matches the positions just
    // drawn for them.
    Flea->Hit(*CA, *MyDust);
    // A hit becomes a throw to the left and is used up at once. From the ground, 100 up against
    // gravity 19 lasts about 10.5 units, some 420 pixels at speed 40: a flea hit left of about x
    // 336 is carried past -85 and dies, one further right lands again.
    if (Flea->Hited) {
        Flea->Hited = false;
        Flea->Jump = true;
        Flea->V0X = -40.0;
        Flea->V0Y = 100.0;
    }
    Flea->StopWall();
    Flea->DrawFlea();
    // Comes before the jump step because dying clears the jump flags, which leaves a dead flea
    // where it is.
    Flea->Dying();
    if (Flea->Jump || Flea->JumpForward || Flea->JumpBack) Flea->Jamps(dt);
    OldTime = NowTime;
    scene.EndUpdate(false);
    Timer1->SetEnabled(true);
}

// A lower level means more waves: a recycled carpet draws 0 one time in five at level 5, one in
// two at level 2. Scores outside the ranges keep the current level, so 18 still plays at 4 and 19
// brings 3.
void TForm1::LevelUp() {
    const std::int32_t score = CA->Score;
    if (score > 10 && score < 18) CA->Level = 4;
    if (score > 18 && score < 28) CA->Level = 3;
    if (score > 28 && score < 300) CA->Level = 2;
}

// While the flea lives, the banner is parked its designed height of 110 above the field. After
// death it drops 32 a frame until it reaches half the image height: with 668, from -110 to 338 in
// 14 frames.
void TForm1::DeadPlayer() {
    if (!Flea->Dead) {
        Label2->SetTop(-110);
        Label2->SetCaption("Loser");
    } else if (Label2->Top() < ImageScene->Height() / 2) {
        Label2->SetTop(Label2->Top() + 32);
    }
}

void TForm1::FormKeyDown(TObject*, std::uint16_t& Key, TShiftState) {
    // After a start-up that failed part-way there may be no flea to move: keys do nothing.
    if (!Flea || !CA) return;
    if (Flea->Dead && Key == VK_RETURN) Respawn();
    // Counted down once per game frame, this lock also holds back Esc; Enter is handled above it
    // and still revives a dead flea.
    if (ButtonRefreshTimer != 0) return;
    const bool busy = Flea->Jump || Flea->JumpForward || Flea->JumpBack || Flea->Hited;
    if (Key == VK_UP && !busy) {
        Flea->Jump = true;
        Flea->TypeOfJampSettings();
        ButtonRefreshTimer = 25;
    }
    if (Key == VK_LEFT && !busy) {
        Flea->JumpBack = true;
        Flea->TypeOfJampSettings();
        ButtonRefreshTimer = 26;
    }
    if (Key == VK_RIGHT && !busy) {
        Flea->JumpForward = true;
        Flea->TypeOfJampSettings();
        ButtonRefreshTimer = 25;
    }
    if (Key == VK_ESCAPE) resetGame();
}

// Esc: score and level back to the start, the jump stopped where it is.
void TForm1::resetGame() {
    CA->Score = 0;
    CA->Level = 5;
    OldTime = -1.0;
    Flea->BeginKadr = 0;
    Flea->EndKadr = 0;
    Flea->NowKadr = 0;
    stopFlea();
    ButtonRefreshTimer = 0;
}

// No speed, the usual gravity, no jump under way: the flea as start-up and Esc leave it.
void TForm1::stopFlea() {
    Flea->V0X = 0.0;
    Flea->V0Y = 0.0;
    Flea->G = 19.0;
    Flea->Jump = false;
    Flea->JumpBack = false;
    Flea->JumpForward = false;
    Flea->Hited = false;
}

void TForm1::Respawn() {
    Flea->Dead = false;
    Flea->X = 120.0;
    Flea->Y = 540.0;
    CA->Score = 0;
    // Left of the -130 limit, so the next frame's Desapear parks the dust at 1024 and ends its
    // flight before the collision test.
    if (MyDust) MyDust->X = -140.0;
    CA->Level = 5;
    // Otherwise a wave lying near x 120 could hit the revived flea at once.
    for (auto& carpet : CA->ArrayOfCarpet)
        if (carpet) carpet->Waved = false;
}

void TForm1::Label2Click(TObject*) {
    Form1->Close();
}

// Does nothing, but definition() names it for OnResize and publish() registers it, so the three go
// together.
void TForm1::FormResize(TObject*) {}

// The play screen as designed: a borderless 1024 x 668 window; the play image sits 128 pixels
// to the left, the score panel covers the right edge, the banner waits above the field and the
// comic covers everything during the first ticks.
const FormDefinition* TForm1::definition() const {
    // Built on the first call and kept for the program's life, so the returned pointer stays
    // valid.
    static const FormDefinition form{
        "TForm1",
        {{"Left", "238"},
         {"Top", "3"},
         {"Width", "1024"},
         {"Height", "668"},
         {"ClientWidth", "1024"},
         {"ClientHeight", "668"},
         {"BorderStyle", "bsNone"},
         {"Caption", "Form1"},
         {"Visible", "True"},
         {"OnCreate", "FormCreate"},
         {"OnKeyDown", "FormKeyDown"},
         {"OnResize", "FormResize"}},
        {
            {"TImage",
             "ImageScene",
             "",
             {{"Left", "-128"}, {"Top", "0"}, {"Width", "1280"}, {"Height", "668"}}},
            {"TPanel",
             "Panel1",
             "",
             {{"Left", "864"}, {"Top", "0"}, {"Width", "160"}, {"Height", "666"}, {"TabOrder", "0"}}},
            {"TLabel",
             "Label1",
             "Panel1",
             {{"Left", "20"},
              {"Top", "8"},
              {"Width", "107"},
              {"Height", "41"},
              {"Font.Name", "Elephant"},
              {"Font.Height", "-32"},
              {"ParentColor", "False"},
              {"ParentFont", "False"},
              {"Caption", "Wait..."}}},
            {"TLabel",
             "Label2",
             "",
             {{"Left", "336"},
              {"Top", "16"},
              {"Width", "373"},
              {"Height", "110"},
              {"Font.Name", "Cooper Black"},
              {"Font.Height", "-96"},
              {"Font.Color", "213"},
              {"ParentColor", "False"},
              {"ParentFont", "False"},
              {"Caption", "WAIT..."},
              {"OnClick", "Label2Click"}}},
            {"TImage", "Image1", "", {{"Left", "0"}, {"Top", "0"}, {"Width", "1024"}, {"Height", "680"}}},
            {"TTimer", "Timer1", "", {{"Enabled", "False"}, {"Interval", "1"}, {"OnTimer", "Timer1Timer"}}},
        }};
    return &form;
}

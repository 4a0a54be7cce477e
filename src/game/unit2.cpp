// The title screen: its start state, the three buttons, the title timer's menu and credits
// ticks, and the layout that places the controls in proportion to the screen.
#include "unit2.h"

#include "sound.h"
#include "title_pictures.h"

TForm2* Form2 = nullptr;

namespace {

void playTitleSound() {
    PlaySoundA("sobaka_shuh-shuh.wav", nullptr, SND_ASYNC);
}

// Width, height, left, top: one bound at a time and in this order, as the layout is defined.
void place(TControl& control, std::int32_t width, std::int32_t height, std::int32_t left, std::int32_t top) {
    control.SetWidth(width);
    control.SetHeight(height);
    control.SetLeft(left);
    control.SetTop(top);
}

} // namespace

TForm2::TForm2(TComponent* owner) : TForm(owner) {
    // The definition names the embedded pictures, so they must be registered before it is built.
    static const bool registered = (registerTitlePictures(), true);
    (void)registered;
}

void TForm2::publish(TPublished& p) {
    p.field("Button1", Button1);
    p.field("Button2", Button2);
    p.field("Button3", Button3);
    p.field("Image1", Image1);
    p.field("Image2", Image2);
    p.field("Image3", Image3);
    p.field("Image4", Image4);
    p.field("Image5", Image5);
    p.field("Image6", Image6);
    p.field("Label1", Label1);
    p.field("Label2", Label2);
    p.field("Timer1", Timer1);
    p.method("FormCreate", [this](TObject* s) { FormCreate(s); });
    p.method("Button1Click", [this](TObject* s) { Button1Click(s); });
    p.method("Button2Click", [this](TObject* s) { Button2Click(s); });
    p.method("Button3Click", [this](TObject* s) { Button3Click(s); });
    p.method("FormResize", [this](TObject* s) { FormResize(s); });
    p.method("Timer1Timer", [this](TObject* s) { Timer1Timer(s); });
}

const FormDefinition* TForm2::definition() const {
    return &Form2Definition();
}

void TForm2::FormCreate(TObject*) {
    MusicTimer = 0;
    Label1->SetVisible(false);
    Label2->SetVisible(false);
    Image6->SetVisible(false);
    CloseForm1 = false;
    SpriteTime = 0;
    Image3->SetVisible(false);
    Image4->SetVisible(true);
    Image5->SetVisible(false);
    I = 0;
}

void TForm2::Button1Click(TObject*) {
    Timer1->SetEnabled(false);
    Close();
}

void TForm2::Button2Click(TObject*) {
    CloseForm1 = true;
    Close();
}

void TForm2::Button3Click(TObject*) {
    playTitleSound();
    Image6->SetVisible(true);
    Image1->SetVisible(false);
    Image2->SetVisible(false);
    Image3->SetVisible(false);
    Image4->SetVisible(false);
    Image5->SetVisible(false);
    Button3->SetVisible(false);
    Button1->SetVisible(false);
    Button2->SetVisible(false);
    Label1->SetVisible(true);
    Label2->SetVisible(true);
    // No personal names are credited: each entry names the group that did the work.
    About[0] = "Development Staff";
    AboutStaff[0] = "Our Team";
    About[1] = "FrontEnd";
    AboutStaff[1] = "The Pellorin developers";
    About[2] = "BackEnd";
    AboutStaff[2] = "The Pellorin developers";
    About[3] = "LeadDesigner";
    AboutStaff[3] = "The Pellorin developers";
    About[4] = "LeadArtist";
    AboutStaff[4] = "The Pellorin developers";
    About[5] = "IdeaGenerator";
    AboutStaff[5] = "The Pellorin developers";
    About[6] = "Flea Drawer:";
    AboutStaff[6] = "The Pellorin art team";
    About[7] = "Special thanks for:";
    AboutStaff[7] = "Everyone who played and tested";
    I = 0;
}

void TForm2::FormResize(TObject*) {
    const std::int32_t W = Image1->Width();
    const std::int32_t H = Image1->Height();
    place(*Image2, W / 5, H / 3, W / 4 + W / 15, H - H / 3);
    place(*Image3, W / 4, H / 3, W / 4 + W / 15, H - H / 2);
    place(*Image4, W / 4, H / 3, W / 4 + W / 15, H - H / 2);
    place(*Image5, W / 4, H / 3, W / 4 + W / 15, H - H / 2);
    place(*Button1, W / 5, H / 10, W / 20, H / 15);
    place(*Button2, W / 5, H / 10, W / 20, H / 5);
    place(*Label1, W / 4, H / 10, W / 3, H / 15);
    place(*Label2, W / 4, H / 10, W / 3, H / 5);
    place(*Button3, W / 8, H / 20, W - W / 9, H - H / 9);
}

// The mode is read from what is shown: the menu while the role line is hidden, the credits
// while it is shown and "Start Game" is not.
void TForm2::Timer1Timer(TObject*) {
    if (!Label1->Visible())
        menuTick();
    else if (!Button1->Visible())
        creditsTick();
}

void TForm2::menuTick() {
    ++MusicTimer;
    if (MusicTimer == 1) playTitleSound();
    if (MusicTimer % 50 == 0) playTitleSound();
    switch (SpriteTime) {
    case 0:
        Image3->SetVisible(true);
        Image4->SetVisible(false);
        Image5->SetVisible(false);
        break;
    case 1:
    case 3:
        Image3->SetVisible(false);
        Image4->SetVisible(true);
        Image5->SetVisible(false);
        break;
    case 2:
        Image3->SetVisible(false);
        Image4->SetVisible(false);
        Image5->SetVisible(true);
        break;
    default: // the fifth phase holds the frame before it
        break;
    }
    if (SpriteTime > 3)
        SpriteTime = 0;
    else
        ++SpriteTime;
}

void TForm2::creditsTick() {
    Label1->SetCaption(About[I]);
    Label2->SetCaption(AboutStaff[I]);
    Label1->SetTop(Label1->Top() - 10);
    Label2->SetTop(Label2->Top() - 10);
    if (Label2->Top() + 64 < 0) {
        // The entry has left the screen: the next one starts just under its bottom edge.
        Label1->SetTop(Image1->Height());
        Label2->SetTop(Image1->Height() + 64);
        ++I;
        if (I > 7) showMenu();
    }
}

// The end of a roll: everything the menu shows comes back, all three sprite frames included,
// and the next menu tick picks the frame again.
void TForm2::showMenu() {
    Image6->SetVisible(false);
    Image1->SetVisible(true);
    Image2->SetVisible(true);
    Image3->SetVisible(true);
    Image4->SetVisible(true);
    Image5->SetVisible(true);
    Button3->SetVisible(true);
    Button1->SetVisible(true);
    Button2->SetVisible(true);
    Label1->SetVisible(false);
    Label2->SetVisible(false);
}

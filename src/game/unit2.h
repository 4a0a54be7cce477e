// TForm2: the title screen. A menu with a sprite and a title sound every five seconds, the
// buttons "Start Game", "Exit" and "About", and a credits roll shown in place of the menu.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "button.h"
#include "form.h"
#include "image.h"
#include "label.h"
#include "timer.h"

class TForm2 : public TForm {
public:
    explicit TForm2(TComponent* owner);

    // Controls, made from the form definition.
    TButton* Button1 = nullptr; // "Start Game"
    TButton* Button2 = nullptr; // "Exit"
    TButton* Button3 = nullptr; // "About"
    TImage* Image1 = nullptr;   // menu background; fills the form, so the layout works from it
    TImage* Image2 = nullptr;   // the menu's static picture
    TImage* Image3 = nullptr;   // sprite frames 1 to 3, all in one box
    TImage* Image4 = nullptr;
    TImage* Image5 = nullptr;
    TImage* Image6 = nullptr; // credits backdrop, without a picture
    TLabel* Label1 = nullptr; // credits: the role line
    TLabel* Label2 = nullptr; // credits: the name line
    TTimer* Timer1 = nullptr; // the title timer, every 100 ms

    bool CloseForm1 = false;               // exit mark, read by the play screen's first tick
    std::int32_t SpriteTime = 0;           // phase of the sprite cycle, 0 to 4
    std::int32_t MusicTimer = 0;           // menu ticks since creation; schedules the title sound
    std::array<std::string, 8> About;      // each credits entry's role
    std::array<std::string, 8> AboutStaff; // each credits entry's names
    std::int32_t I = 0;                    // credits entry on screen; 8 once a roll has ended

    void FormCreate(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void FormResize(TObject* Sender);
    void Timer1Timer(TObject* Sender);

protected:
    const FormDefinition* definition() const override;
    void publish(TPublished& p) override;

private:
    void menuTick();
    void creditsTick();
    void showMenu();
};

// The title screen's form definition: the form's settings and its twelve components in
// creation order, with the pictures named as they are registered by registerTitlePictures.
const FormDefinition& Form2Definition();

extern TForm2* Form2;

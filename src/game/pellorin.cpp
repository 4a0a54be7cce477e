// Pellorin: the program's start-up. The play screen's creation runs the title screen; the
// message loop then runs the game until the play screen is closed or a signal ends it.
#include <exception>
#include <iostream>

#include "application.h"
#include "form.h"
#include "unit1.h"

int main() {
    try {
        RequireDerivedFormResource = true;
        Application->Title = "Pellorin";
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->Run();
    } catch (const std::exception& error) {
        // Raised before any window could show it, e.g. when there is no display.
        std::cerr << "pellorin: " << error.what() << '\n';
        return 1;
    }
    return Application->Finish();
}

// Shared set-up of the window layer suites: a recording backend, a clock that moves only when
// told (the backend moves it while the loop waits), and an application emptied after each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "application.h"
#include "form.h"
#include "headless_backend.h"
#include "rtl.h"

namespace window_test {

// The form colour the suites paint on: unlike every colour a test draws.
constexpr TColor kFormColor = 0x00302010;

// A form without a definition of its own: the tests build its controls in code.
class TPlainForm : public TForm {
public:
    using TForm::TForm;
};

template <class Backend = platform::HeadlessBackend> class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto made = std::make_unique<Backend>();
        backend = made.get();
        platform::setBackend(std::move(made));
        rtl::setClockSource(&clock);
        Application->resetForTests();
        RequireDerivedFormResource = false;
        Application->Title = "Pellorin"; // as the program's start-up sets it
    }
    void TearDown() override {
        Application->resetForTests();
        RequireDerivedFormResource = false;
        rtl::setClockSource(nullptr);
    }

    // A form of the given client size in kFormColor, not shown.
    TPlainForm* makeForm(int width, int height) {
        TPlainForm* form = TCustomForm::Create<TPlainForm>(nullptr);
        form->SetBounds(0, 0, width, height);
        form->Color = kFormColor;
        return form;
    }
    // Composes the form and gives the pixel at (x, y) of its frame.
    static Pixel shown(TCustomForm& form, int x, int y) {
        form.compose();
        return form.frame().pixel(x, y);
    }

    Backend* backend = nullptr;
    rtl::ScriptedClock clock;
};

using WindowTest = WindowFixture<>;

// A solid bitmap of one colour.
inline TBitmap solid(int width, int height, Pixel p) {
    return TBitmap(width, height, p);
}

} // namespace window_test

// What a window shows against what composing the form's whole frame anew gives: the check of
// every test that frames put on the screen in parts add up to the whole.
#pragma once

#include <gtest/gtest.h>

#include "form.h"

// Composes the form's whole frame anew (its own frame, as compose() makes it) and compares
// `shown` with it, naming the first pixel that differs.
inline ::testing::AssertionResult showsTheWholeFrame(TCustomForm& form, const TBitmap& shown) {
    form.compose();
    const TBitmap& whole = form.frame();
    if (shown.Width() != whole.Width() || shown.Height() != whole.Height())
        return ::testing::AssertionFailure() << "shows " << shown.Width() << " x " << shown.Height()
                                             << ", the frame is " << whole.Width() << " x " << whole.Height();
    for (int y = 0; y < whole.Height(); ++y)
        for (int x = 0; x < whole.Width(); ++x)
            if (shown.pixel(x, y) != whole.pixel(x, y))
                return ::testing::AssertionFailure()
                       << "at " << x << "," << y << " it shows " << std::hex << shown.pixel(x, y)
                       << ", the frame has " << whole.pixel(x, y);
    return ::testing::AssertionSuccess();
}

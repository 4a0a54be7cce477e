// Checks of what must hold for the game objects after any sequence of steps, for suites that
// drive them long or hard.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "carpetarray.h"

// Every carpet but the leftmost lies 128 to the right of carpet (i + 1) mod 9.
inline ::testing::AssertionResult carpetRowIsUnbroken(const TCarpetsArray& row) {
    const auto& carpets = row.ArrayOfCarpet;
    for (std::size_t i = 0; i < carpets.size(); ++i)
        if (!carpets[i]) return ::testing::AssertionFailure() << "carpet " << i << " does not exist";
    std::size_t leftmost = 0;
    for (std::size_t i = 1; i < carpets.size(); ++i)
        if (carpets[i]->RealPosition < carpets[leftmost]->RealPosition) leftmost = i;
    for (std::size_t i = 0; i < carpets.size(); ++i) {
        if (i == leftmost) continue;
        const std::size_t n = (i + 1) % carpets.size();
        const double expected = carpets[n]->RealPosition + 128.0;
        const double actual = carpets[i]->RealPosition;
        const double tolerance = 1e-6 * std::max({std::abs(expected), std::abs(actual), 128.0});
        if (!(std::abs(actual - expected) <= tolerance))
            return ::testing::AssertionFailure()
                   << "carpet " << i << " lies at " << actual << ", not 128 right of carpet " << n << " at "
                   << carpets[n]->RealPosition;
    }
    return ::testing::AssertionSuccess();
}

// How the game objects turn field positions and frame numbers into whole pixels and frames:
// to the nearest whole number, halves to even.
#pragma once

#include <cmath>

// Values far off any canvas are held at a bound that still lies far off it, so that a position
// thrown very far by a long or backward step never overflows the conversion to int.
inline int roundHalfEven(double value) {
    constexpr double farOff = 1073741824.0; // 2^30
    const double rounded = std::nearbyint(value);
    if (rounded > farOff) return int(farOff);
    if (!(rounded >= -farOff)) return -int(farOff);
    return int(rounded);
}

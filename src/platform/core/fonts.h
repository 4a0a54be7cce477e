// The fonts the forms name and what stands in for them on a system that lacks them; the same
// table for every backend, so the game looks alike everywhere.
#pragma once

#include <string>

namespace platform {

struct FontSubstitute {
    std::string family; // the family to use in place of the one asked for
    bool bold = false;  // drawn bold although the form did not ask for it
    bool serif = false; // one of the serif families the forms name
};

// Times New Roman: Liberation Serif; Elephant and Cooper Black: Liberation Serif bold;
// anything else: Liberation Sans. Names compare without regard to case.
FontSubstitute fontSubstitute(const std::string& asked);
bool sameFontName(const std::string& a, const std::string& b);

} // namespace platform

// The table of substitute fonts: see fonts.h.
#include "fonts.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

struct Row {
    const char* asked;
    const char* family;
    bool bold;
};

// A name matches at most one row, whatever its case.
constexpr Row substitutes[] = {
    {"Times New Roman", "Liberation Serif", false},
    {"Elephant", "Liberation Serif", true},
    {"Cooper Black", "Liberation Serif", true},
};

} // namespace

// The four-iterator equal also compares lengths, so "Elephant" does not match "Elephant Bold".
bool sameFontName(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// Any table hit reports serif as true: "ELEPHANT" gives Liberation Serif, bold, serif. A row for a
// sans family would break that.
FontSubstitute fontSubstitute(const std::string& asked) {
    for (const Row& row : substitutes)
        if (sameFontName(asked, row.asked)) return {row.family, row.bold, true};
    return {"Liberation Sans", false, false};
}

} // namespace platform

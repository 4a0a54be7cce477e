// EPlatformError: the one error the platform raises, from picture loading to the backends.
#pragma once

#include <stdexcept>

// Raised by picture loading and other platform calls that fail. what() names the file (and
// the working directory, where that helps) and the reason.
class EPlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

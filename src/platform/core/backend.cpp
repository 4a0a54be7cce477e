// The backend in use, installed by the program or a test, or the default one on first use.
#include "backend.h"

namespace platform {
namespace {

std::unique_ptr<Backend>& current() {
    static std::unique_ptr<Backend> instance;
    return instance;
}

} // namespace

Backend& backend() {
    if (!current()) current() = makeDefaultBackend();
    return *current();
}

void setBackend(std::unique_ptr<Backend> backend) {
    // The old one goes first, so that two backends never hold the window system at once.
    current().reset();
    current() = std::move(backend);
}

bool hasBackend() {
    return current() != nullptr;
}

std::vector<Bounds> wholeFrame(const TBitmap& frame) {
    return {Bounds{0, 0, frame.Width(), frame.Height()}};
}

} // namespace platform

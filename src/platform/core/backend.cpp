// The backend in use, installed by the program or a test, or the default one on first use.
#include "backend.h"

#include <algorithm>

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

void copyAreas(TBitmap& kept, const TBitmap& frame, const std::vector<Bounds>& areas) {
    const TRect all =
        intersect(TRect{0, 0, frame.Width(), frame.Height()}, TRect{0, 0, kept.Width(), kept.Height()});
    for (const Bounds& a : areas) {
        const TRect r = intersect(TRect{a.left, a.top, a.left + a.width, a.top + a.height}, all);
        for (int y = r.Top; y < r.Bottom; ++y)
            std::copy(frame.row(y) + r.Left, frame.row(y) + r.Right, kept.writableRow(y) + r.Left);
    }
}

} // namespace platform

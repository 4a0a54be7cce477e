// Fuzz target for the picture reader: any bytes through the shared checks and the system's
// decoder give a picture or the platform's error, never a crash, a hang or a flood of memory.
#include <cstddef>
#include <cstdint>

#include "platform_error.h"
#include "png.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        platform::decodePng(data, size, "fuzz.png");
    } catch (const EPlatformError&) {
    }
    return 0;
}

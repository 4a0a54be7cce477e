// Pictures carried inside the program, looked up by name by the form definitions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

struct EmbeddedData {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

// Registers bytes under a name; the generated resource file does this at static-init time.
bool registerEmbedded(const std::string& name, const std::uint8_t* data, std::size_t size);
// The bytes registered under `name`; raises EPlatformError naming it when there are none.
EmbeddedData findEmbedded(const std::string& name);

} // namespace platform

// Bytes carried inside the program, registered by name at static-init time.
#include "resources.h"

#include <map>

#include "platform_error.h"

namespace platform {
namespace {

// Made on first use, so registrations from other files' static initialisers find it ready.
std::map<std::string, EmbeddedData>& registry() {
    static std::map<std::string, EmbeddedData> entries;
    return entries;
}

} // namespace

bool registerEmbedded(const std::string& name, const std::uint8_t* data, std::size_t size) {
    registry()[name] = EmbeddedData{data, size};
    return true;
}

EmbeddedData findEmbedded(const std::string& name) {
    const auto it = registry().find(name);
    if (it == registry().end()) throw EPlatformError("no embedded data named \"" + name + "\"");
    return it->second;
}

} // namespace platform

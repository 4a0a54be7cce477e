// Embedded data: found by name, a missing name raises an error that names it.
#include <gtest/gtest.h>

#include "platform_error.h"
#include "resources.h"

namespace {

const std::uint8_t bytes[] = {1, 2, 3};
const bool registered = platform::registerEmbedded("at-start-up", bytes, sizeof bytes);

TEST(ResourcesTest, FoundByNameIncludingStaticRegistrations) {
    EXPECT_TRUE(registered);
    const platform::EmbeddedData found = platform::findEmbedded("at-start-up");
    EXPECT_EQ(found.data, bytes);
    EXPECT_EQ(found.size, 3u);
    platform::registerEmbedded("later", bytes + 1, 2);
    EXPECT_EQ(platform::findEmbedded("later").size, 2u);
}

TEST(ResourcesTest, MissingNameRaisesNamingIt) {
    try {
        platform::findEmbedded("TFORM9");
        FAIL() << "no error";
    } catch (const EPlatformError& e) {
        EXPECT_NE(std::string(e.what()).find("\"TFORM9\""), std::string::npos) << e.what();
    }
}

} // namespace

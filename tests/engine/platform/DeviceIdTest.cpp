/*
 * Checks that the device id is printable ASCII without spaces, at least eight characters long and
 * the same on repeated calls, and that an environment variable can replace it.
 */
#include "engine/platform/DeviceId.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

namespace engine {
namespace {

TEST(DeviceIdTest, StableAsciiWithAnOverrideForTests) {
    {
        test::EnvOverride env("SKIDWAY_DEVICE_ID", std::nullopt);
        const std::string id = DeviceUniqueIdentifier();
        EXPECT_GE(id.size(), 8u);
        for (char c : id)
            EXPECT_TRUE(c > 0x20 && c < 0x7f) << id;
        EXPECT_EQ(DeviceUniqueIdentifier(), id);
        const std::string machine = test::ReadFile("/etc/machine-id");
        // Compared only where the file has content. Without a newline, find gives npos and substr
        // takes the whole text.
        if (!machine.empty()) {
            EXPECT_EQ(id, machine.substr(0, machine.find('\n')));
        }
    }
    test::EnvOverride env("SKIDWAY_DEVICE_ID", "test-device-1");
    EXPECT_EQ(DeviceUniqueIdentifier(), "test-device-1");
}

}  // namespace
}  // namespace engine

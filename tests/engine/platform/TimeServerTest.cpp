/*
 * Checks how a time server is parsed from text and which source wins when several name one. The
 * sources are global state (override, environment, shared settings, build target), so the
 * precedence test sets them in turn and undoes them.
 */
#include "engine/platform/TimeServer.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/platform/Build.h"
#include "engine/platform/SettingsStore.h"
#include "tests/support/DataDir.h"

namespace engine {
namespace {

TEST(TimeServerTest, ParsesHostPortAndNone) {
    EXPECT_EQ(ParseTimeServer("pool.ntp.org"), (TimeServerAddress{"pool.ntp.org", 123}));
    EXPECT_EQ(ParseTimeServer(" 127.0.0.1:4123\n"), (TimeServerAddress{"127.0.0.1", 4123}));
    // Zero and 70000 fall outside the port range 1 to 65535, and trailing characters as in 12x
    // void the whole entry.
    for (const char* none : {"", "none", "host:", "host:0", "host:70000", "host:12x", ":123"}) {
        EXPECT_FALSE(ParseTimeServer(none)) << none;
    }
}

TEST(TimeServerTest, OverrideThenEnvironmentThenSettingThenBuildDefault) {
    ::test::ScopedDataDir data;
    ClearTimeServerOverride();
    {
        test::EnvOverride env("SKIDWAY_TIME_SERVER", std::nullopt);
        Build::SetTarget(BuildTarget::StandaloneLinux);
        EXPECT_FALSE(TimeServer());  // desktop: the device clock
        Build::SetTarget(BuildTarget::Android);
        EXPECT_EQ(TimeServer(), (TimeServerAddress{"pool.ntp.org", 123}));
        SettingsStore::Shared().SetString("timeServer", "none");
        EXPECT_FALSE(TimeServer());
        SettingsStore::Shared().SetString("timeServer", "10.0.0.1:999");
        EXPECT_EQ(TimeServer(), (TimeServerAddress{"10.0.0.1", 999}));
        Build::Reset();
    }
    {
        test::EnvOverride env("SKIDWAY_TIME_SERVER", "127.0.0.1:5000");
        EXPECT_EQ(TimeServer(), (TimeServerAddress{"127.0.0.1", 5000}));
        // An override holding nullopt means no server at all, whereas clearing the override lets
        // the lower sources decide again.
        SetTimeServerOverride(std::nullopt);
        EXPECT_FALSE(TimeServer());
        SetTimeServerOverride(TimeServerAddress{"localhost", 7});
        EXPECT_EQ(TimeServer(), (TimeServerAddress{"localhost", 7}));
        ClearTimeServerOverride();
    }
    SettingsStore::Shared().DeleteKey("timeServer");
}

}  // namespace
}  // namespace engine

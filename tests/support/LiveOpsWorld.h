// Test support for the live-operations code: a private data folder, a set wall clock, a chosen
// time zone, no desktop notification popping up, and a "relaunch" that reopens every platform
// service from its files the way a new launch of the program would.
//
//   test::LiveOpsWorld world("CET-1CEST,M3.5.0,M10.5.0/3", engine::DateTime::FromDate(...));
//   ... world.Relaunch(); engine::WallClock::Advance(std::chrono::hours(24 * 4)); ...
#pragma once

#include <time.h>

#include <optional>
#include <string>

#include "engine/platform/Analytics.h"
#include "engine/platform/Leaderboard.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/TimeServer.h"
#include "engine/platform/WallClock.h"
#include "mobile/liveops/ReceiveDateTime.h"
#include "mobile/notifications/MobileNotifications.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/DataDir.h"

namespace test {

// The process time zone for one scope, as a POSIX rule (no tz database needed).
class ZoneOverride {
public:
    explicit ZoneOverride(const char* zone) : env_(std::in_place, "TZ", zone) { tzset(); }
    ~ZoneOverride() {
        env_.reset();  // the old TZ back first, then the C library reads it again
        tzset();
    }

private:
    std::optional<engine::test::EnvOverride> env_;
};

// Every platform service and per-launch state forgotten: the next use opens them anew from the
// data folder.
inline void RelaunchServices() {
    engine::LocalNotifications::SetShared(nullptr);
    engine::LeaderboardService::SetShared(nullptr);
    engine::AnalyticsService::SetShared(nullptr);
    MobileGameSystems::Notifications::MobileNotifications::Reset();
    MobileGameSystems::LiveOps::ReceiveDateTime::Reset();
    engine::SettingsStore::ReopenShared();
}

class LiveOpsWorld {
public:
    // `zone` is a POSIX TZ rule; `start` the wall clock's first reading.
    LiveOpsWorld(const char* zone, const engine::DateTime& start) : zone_(zone) {
        engine::SetTimeServerOverride(
            std::nullopt);  // the device clock: nothing leaves the machine
        engine::WallClock::Set(engine::ToWallTime(start));
        RelaunchServices();
    }
    ~LiveOpsWorld() {
        RelaunchServices();
        engine::WallClock::Reset();
        engine::ClearTimeServerOverride();
    }

    void Relaunch() { RelaunchServices(); }
    const std::filesystem::path& DataFolder() const { return data_.Path(); }

private:
    ScopedDataDir data_;
    engine::test::EnvOverride noBus_{"DBUS_SESSION_BUS_ADDRESS", std::nullopt};
    engine::test::EnvOverride noNotifier_{"SKIDWAY_NOTIFIER", std::nullopt};
    ZoneOverride zone_;
};

}  // namespace test

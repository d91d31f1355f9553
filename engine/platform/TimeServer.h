// The time server setting: which NTP server, if any, the program asks for the current time.
//
//   if (auto server = engine::TimeServer()) Query(server->host, server->port);
//   else UseDeviceClock();
//   engine::SetTimeServerOverride(engine::TimeServerAddress{"127.0.0.1", 12345});  // tests
//
// In order: an override set in code (tests), then $SKIDWAY_TIME_SERVER, then the settings-store
// key "timeServer", then the build's default. A value is "host" or "host:port" (port 123 when
// left out); "none" or an empty value means no server: the device clock, which the system keeps
// in sync. The Android build's default is the public pool "pool.ntp.org"; desktop builds default
// to none, so no desktop run or test sends anything off the machine unless told to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct TimeServerAddress {
    std::string host;
    uint16_t port = 123;
    friend bool operator==(const TimeServerAddress&, const TimeServerAddress&) = default;
};

inline constexpr std::string_view kTimeServerSettingKey = "timeServer";
inline constexpr std::string_view kTimeServerEnvironment = "SKIDWAY_TIME_SERVER";

// The server to ask, or nullopt for the device clock.
std::optional<TimeServerAddress> TimeServer();

// "host", "host:port", "none" or "" → the setting's meaning; nullopt also for a bad port.
std::optional<TimeServerAddress> ParseTimeServer(std::string_view text);

// Tests: force a server (or, with nullopt inside, force none); ClearTimeServerOverride() undoes it.
void SetTimeServerOverride(std::optional<TimeServerAddress> server);
void ClearTimeServerOverride();

}  // namespace engine

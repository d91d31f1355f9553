/*
 * Picks the time server by stopping at the first source that is present, even if its value means
 * no server or fails to parse: an empty environment variable therefore hides the stored setting.
 * Text from every source but the override goes through one parser. The override is process-wide
 * and lasts until replaced or cleared.
 */
#include "engine/platform/TimeServer.h"

#include <charconv>
#include <cstdlib>

#include "engine/platform/Build.h"
#include "engine/platform/SettingsStore.h"

namespace engine {

namespace {

constexpr std::string_view kAndroidDefault = "pool.ntp.org";

struct Override {
    // Kept apart from `server` so that a forced "no server" differs from no override.
    bool set = false;
    std::optional<TimeServerAddress> server;
};

Override& TheOverride() {
    static Override value;
    return value;
}

}  // namespace

std::optional<TimeServerAddress> ParseTimeServer(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n'))
        text.remove_suffix(1);
    if (text.empty() || text == "none") return std::nullopt;
    TimeServerAddress address;
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos) {
        address.host = std::string(text);
        return address;
    }
    std::string_view port = text.substr(colon + 1);
    unsigned value = 0;
    auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
    // from_chars stops at the first non-digit, so `end` must reach the end of the text: "host:12x"
    // is refused, as are "host:", "host:0" and "host:70000".
    if (port.empty() || ec != std::errc() || end != port.data() + port.size() || value == 0 ||
        value > 65535 || colon == 0) {
        return std::nullopt;
    }
    address.host = std::string(text.substr(0, colon));
    address.port = static_cast<uint16_t>(value);
    return address;
}

std::optional<TimeServerAddress> TimeServer() {
    if (TheOverride().set) return TheOverride().server;
    // The name views a string literal, so data() is null-terminated as getenv needs.
    if (const char* env = std::getenv(kTimeServerEnvironment.data())) return ParseTimeServer(env);
    SettingsStore& store = SettingsStore::Shared();
    if (store.HasKey(kTimeServerSettingKey)) {
        return ParseTimeServer(store.GetString(kTimeServerSettingKey));
    }
    if (Build::Target() == BuildTarget::Android) return ParseTimeServer(kAndroidDefault);
    return std::nullopt;
}

void SetTimeServerOverride(std::optional<TimeServerAddress> server) {
    TheOverride() = {true, std::move(server)};
}

void ClearTimeServerOverride() {
    TheOverride() = {};
}

}  // namespace engine

#include "engine/platform/DeviceId.h"

#include <fmt/format.h>

#include <cstdlib>
#include <random>

#include "engine/platform/PlatformBackend.h"
#include "engine/platform/SettingsStore.h"

namespace engine {

namespace {

constexpr const char* kSettingKey = "deviceUniqueIdentifier";

std::string StoredOrNewId() {
    SettingsStore& store = SettingsStore::Shared();
    std::string stored = store.GetString(kSettingKey);
    if (IsUsableDeviceId(stored)) return stored;
    std::random_device device;
    std::string id;
    for (int i = 0; i < 4; ++i)
        id += fmt::format("{:08x}", device());
    store.SetString(kSettingKey, id);
    store.SaveInBackground();
    return id;
}

}  // namespace

bool IsUsableDeviceId(std::string_view text) {
    for (char c : text) {
        if (c < 0x21 || c > 0x7e) return false;
    }
    return !text.empty();
}

std::string DeviceUniqueIdentifier() {
    if (const char* env = std::getenv("SKIDWAY_DEVICE_ID"); env && *env) return env;
    if (std::string id = platform::PlatformDeviceId(); IsUsableDeviceId(id)) return id;
    return StoredOrNewId();
}

}  // namespace engine

#include "engine/platform/DeviceId.h"

#include <fmt/format.h>

#include <cstdlib>
#include <random>

#include "engine/platform/DataFiles.h"
#include "engine/platform/SettingsStore.h"

namespace engine {

namespace {

constexpr const char* kSettingKey = "deviceUniqueIdentifier";

bool IsPrintableAscii(const std::string& text) {
    for (char c : text) {
        if (c < 0x21 || c > 0x7e) return false;
    }
    return !text.empty();
}

[[maybe_unused]] std::string MachineId() {
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::string text, error;
        if (ReadWholeFile(file, text, error) != FileRead::Ok) continue;
        text = text.substr(0, text.find_first_of("\r\n"));
        if (IsPrintableAscii(text)) return text;
    }
    return {};
}

std::string StoredOrNewId() {
    SettingsStore& store = SettingsStore::Shared();
    std::string stored = store.GetString(kSettingKey);
    if (IsPrintableAscii(stored)) return stored;
    std::random_device device;
    std::string id;
    for (int i = 0; i < 4; ++i)
        id += fmt::format("{:08x}", device());
    store.SetString(kSettingKey, id);
    store.Save();
    return id;
}

}  // namespace

std::string DeviceUniqueIdentifier() {
    if (const char* env = std::getenv("SKIDWAY_DEVICE_ID"); env && *env) return env;
#if defined(__linux__) && !defined(__ANDROID__)
    if (std::string id = MachineId(); !id.empty()) return id;
#endif
    return StoredOrNewId();
}

}  // namespace engine

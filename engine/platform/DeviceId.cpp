/*
 * Picks the identifier from the environment, the platform or storage, in that order, and keeps a
 * short history of the identifiers used with the data folder. Both public getters choose the
 * identifier with CurrentId and pass it to Record, which moves it to the top of "device-id".
 * Record remembers the last folder and list, so repeated calls touch the file only when the folder
 * or the identifier changes.
 */
#include "engine/platform/DeviceId.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "engine/platform/DataFiles.h"
#include "engine/platform/Log.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/PlatformBackend.h"
#include "engine/platform/SettingsStore.h"

namespace engine {

namespace {

constexpr const char* kSettingKey = "deviceUniqueIdentifier";
constexpr const char* kIdFile = "device-id";
constexpr std::size_t kKeptIds = 8;

std::vector<std::string> ReadIdFile() {
    std::string text, error;
    std::vector<std::string> ids;
    // A file that is absent or cannot be read counts as an empty list.
    if (ReadDataFile(kIdFile, text, error) != FileRead::Ok) return ids;
    std::size_t start = 0;
    while (start < text.size() && ids.size() < kKeptIds) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // Damaged or blank lines are passed over and do not use up one of the kKeptIds places.
        if (IsUsableDeviceId(line)) ids.push_back(std::move(line));
        start = end + 1;
    }
    return ids;
}

// What this process last found or wrote in the folder's "device-id": every save asks for the
// identifier, and the file changes only when the identifier does.
struct Known {
    std::filesystem::path folder;
    std::vector<std::string> ids;
};

Known& Cache() {
    static Known known;
    return known;
}

// Puts `id` at the top of the folder's list; the ids known there.
const std::vector<std::string>& Record(const std::string& id) {
    Known& known = Cache();
    const std::filesystem::path folder = PersistentDataPath();
    if (known.folder == folder && !known.ids.empty() && known.ids.front() == id) return known.ids;
    // The folder or the identifier changed, so the list is read again from the file before
    // anything is written.
    known.folder = folder;
    known.ids = ReadIdFile();
    if (!known.ids.empty() && known.ids.front() == id) return known.ids;
    // Removed first so that an identifier that returns is listed once: A, B, C with C becomes C,
    // A, B.
    std::erase(known.ids, id);
    known.ids.insert(known.ids.begin(), id);
    if (known.ids.size() > kKeptIds) known.ids.resize(kKeptIds);
    std::string text;
    for (const std::string& each : known.ids)
        text += each + "\n";
    std::string error;
    if (!WriteDataFileInBackground(
            kIdFile, text,
            [](bool ok, const std::string& why) {
                if (!ok) Log::Warning("Could not save the device identifier: {}", why);
            },
            error)) {
        Log::Warning("Could not save the device identifier: {}", error);
    }
    return known.ids;
}

std::string StoredOrNewId() {
    // An identifier in the file wins over the settings store. A new one is put in the settings
    // store here; the file gets it when the caller goes on to Record.
    if (std::vector<std::string> ids = ReadIdFile(); !ids.empty()) return ids.front();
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

std::string CurrentId() {
    // Returned even when IsUsableDeviceId refuses it; the callers then leave it out of the
    // history.
    if (const char* env = std::getenv("SKIDWAY_DEVICE_ID"); env && *env) return env;
    if (std::string id = platform::PlatformDeviceId(); IsUsableDeviceId(id)) return id;
    return StoredOrNewId();
}

}  // namespace

bool IsUsableDeviceId(std::string_view text) {
    for (char c : text) {
        if (c < 0x21 || c > 0x7e) return false;
    }
    return !text.empty();
}

std::string DeviceUniqueIdentifier() {
    std::string id = CurrentId();
    if (IsUsableDeviceId(id)) Record(id);
    return id;
}

std::vector<std::string> PreviousDeviceIds() {
    const std::string id = CurrentId();
    if (!IsUsableDeviceId(id)) return {};
    const std::vector<std::string>& ids = Record(id);
    // Record returns a list with `id` in front, so begin() + 1 is valid even when there is no
    // earlier one.
    return {ids.begin() + 1, ids.end()};
}

}  // namespace engine

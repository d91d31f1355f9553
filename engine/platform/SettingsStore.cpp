#include "engine/platform/SettingsStore.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <system_error>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileAside.h"
#include "engine/platform/FileLock.h"
#include "engine/platform/Log.h"
#include "engine/platform/PersistentData.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kFormat = 1;
constexpr const char* kNaN = "NaN";
constexpr const char* kInfinity = "Infinity";
constexpr const char* kMinusInfinity = "-Infinity";

json FloatToJson(float value) {
    if (std::isnan(value)) return kNaN;
    if (std::isinf(value)) return value > 0 ? kInfinity : kMinusInfinity;
    // Every float is exactly a double, and the double is written in its shortest round-trip
    // form, so the value reads back bit for bit.
    return static_cast<double>(value);
}

std::optional<float> FloatFromJson(const json& value) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == kNaN) return std::numeric_limits<float>::quiet_NaN();
        if (text == kInfinity) return std::numeric_limits<float>::infinity();
        if (text == kMinusInfinity) return -std::numeric_limits<float>::infinity();
        return std::nullopt;
    }
    if (!value.is_number()) return std::nullopt;
    double number = value.get<double>();
    // Converting a double beyond the float range is undefined; such a file is not ours.
    if (!(std::fabs(number) <= FLT_MAX)) return std::nullopt;
    return static_cast<float>(number);
}

std::optional<int> IntFromJson(const json& value) {
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
        return static_cast<int>(number);
    }
    if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        if (number < INT_MIN || number > INT_MAX) return std::nullopt;
        return static_cast<int>(number);
    }
    return std::nullopt;
}

// Fills `out` from a parsed document; returns why the document has the wrong shape, if it does.
template <class Map>
std::optional<std::string> ReadDocument(const json& doc, Map& out) {
    if (!doc.is_object()) return "not a JSON object";
    auto format = doc.find("format");
    if (format == doc.end() || !format->is_number_integer() ||
        format->get<std::int64_t>() != kFormat) {
        return fmt::format("no \"format\": {}", kFormat);
    }
    struct Section {
        const char* name;
        bool (*read)(const json&, typename Map::mapped_type&);
    };
    static constexpr Section kSections[] = {
        {"ints",
         [](const json& v, typename Map::mapped_type& out) {
             auto i = IntFromJson(v);
             if (i) out = *i;
             return i.has_value();
         }},
        {"floats",
         [](const json& v, typename Map::mapped_type& out) {
             auto f = FloatFromJson(v);
             if (f) out = *f;
             return f.has_value();
         }},
        {"strings",
         [](const json& v, typename Map::mapped_type& out) {
             if (!v.is_string()) return false;
             out = v.get<std::string>();
             return true;
         }},
    };
    for (const Section& section : kSections) {
        auto entries = doc.find(section.name);
        if (entries == doc.end()) continue;
        if (!entries->is_object()) return fmt::format("\"{}\" is not an object", section.name);
        for (const auto& [key, value] : entries->items()) {
            typename Map::mapped_type parsed;
            if (!section.read(value, parsed)) {
                return fmt::format("bad value for \"{}\" in \"{}\"", key, section.name);
            }
            if (!out.emplace(key, std::move(parsed)).second) {
                return fmt::format("key \"{}\" appears in two sections", key);
            }
        }
    }
    return std::nullopt;
}

std::optional<SettingsStore>& SharedSlot() {
    static std::optional<SettingsStore> shared;
    return shared;
}

fs::path SharedFile() {
    return PersistentDataPath() / "settings.json";
}

}  // namespace

SettingsStore::SettingsStore(fs::path file) : file_(std::move(file)) {
    Load();
}

void SettingsStore::Load() {
    values_.clear();
    std::error_code ec;
    fs::file_status status = fs::status(file_, ec);
    if (status.type() == fs::file_type::not_found) return;
    if (ec) {
        Log::Warning(fmt::format("Could not open settings file {}: {}; starting with defaults",
                                 file_.string(), ec.message()));
        return;
    }
    if (status.type() != fs::file_type::regular) {
        Log::Warning(fmt::format("Settings file {} is not a regular file; starting with defaults",
                                 file_.string()));
        return;
    }

    std::string reason;
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in) {
        reason = "could not be read";
    } else {
        json doc = json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
        if (doc.is_discarded()) {
            reason = "not valid JSON";
        } else if (auto shapeError = ReadDocument(doc, values_)) {
            reason = *shapeError;
        }
    }
    in.close();
    if (reason.empty()) return;

    values_.clear();
    std::string asideError;
    if (auto aside = SetFileAside(file_, "unreadable", asideError)) {
        Log::Warning(
            fmt::format("Settings file {} is unreadable ({}); kept as {}, starting with "
                        "defaults",
                        file_.string(), reason, aside->string()));
    } else {
        Log::Warning(
            fmt::format("Settings file {} is unreadable ({}) and could not be kept "
                        "aside ({}); starting with defaults",
                        file_.string(), reason, asideError));
    }
}

int SettingsStore::GetInt(std::string_view key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : def;
}

float SettingsStore::GetFloat(std::string_view key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : def;
}

std::string SettingsStore::GetString(std::string_view key, std::string def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : def;
}

bool SettingsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

template <class T>
void SettingsStore::Set(std::string_view key, T&& value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        it->second = std::forward<T>(value);
    } else {
        values_.emplace(std::string(key), std::forward<T>(value));
    }
}

void SettingsStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::string(value));
    } else if (auto* text = std::get_if<std::string>(&it->second)) {
        text->assign(value);  // reuses the old capacity
    } else {
        it->second.emplace<std::string>(value);
    }
}

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void SettingsStore::DeleteAll() {
    values_.clear();
}

namespace {

bool SaveFailed(const fs::path& file, const std::string& why) {
    Log::Warning(fmt::format("Could not save settings to {}: {}", file.string(), why));
    return false;
}

}  // namespace

bool SettingsStore::Save() const {
    std::string error;
    auto lock = FileLock::Acquire(file_, error);
    if (!lock) return SaveFailed(file_, error);
    return SaveLocked();
}

bool SettingsStore::SaveIf(const std::function<bool(const SettingsStore& onDisk)>& decide) {
    std::string error;
    auto lock = FileLock::Acquire(file_, error);
    if (!lock) return SaveFailed(file_, error);
    const SettingsStore onDisk(file_);
    if (!decide(onDisk)) return false;
    return SaveLocked();
}

// With the file's lock held.
bool SettingsStore::SaveLocked() const {
    json ints = json::object();
    json floats = json::object();
    json strings = json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            ints[key] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            floats[key] = FloatToJson(*f);
        } else {
            strings[key] = std::get<std::string>(value);
        }
    }
    json doc = {{"format", kFormat}, {"ints", ints}, {"floats", floats}, {"strings", strings}};
    std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace);
    text += '\n';

    // No other saver runs now, so any temporary beside the file is a killed writer's.
    RemoveLeftoverTemporaries(file_);
    std::string error;
    if (!ReplaceFileAtomically(file_, text, error)) return SaveFailed(file_, error);
    return true;
}

SettingsStore& SettingsStore::Shared() {
    auto& shared = SharedSlot();
    if (!shared) shared.emplace(SharedFile());
    return *shared;
}

void SettingsStore::ReopenShared() {
    auto& shared = SharedSlot();
    if (shared) *shared = SettingsStore(SharedFile());
}

}  // namespace engine

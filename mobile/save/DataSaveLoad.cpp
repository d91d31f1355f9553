#include "mobile/save/DataSaveLoad.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <vector>

#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/Build.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/DeviceId.h"
#include "engine/platform/EnvironmentWatch.h"
#include "engine/platform/Log.h"
#include "engine/platform/PersistentData.h"
#include "mobile/save/TextUnits.h"

namespace MobileGameSystems {

namespace {

constexpr std::size_t kKeyBytes = 8;

// The first 8 characters of the device identifier as ASCII (non-ASCII as '?'); the key is their
// little-endian value's low 16 bits.
std::optional<char16_t> KeyOf(const std::string& id, std::string& why) {
    std::u16string units;
    TextUnits::FromUtf8(id, units);
    if (units.size() < kKeyBytes) {
        why = "the device identifier is shorter than 8 characters";
        return std::nullopt;
    }
    auto ascii = [](char16_t u) { return static_cast<char16_t>(u < 0x80 ? u : u'?'); };
    return static_cast<char16_t>(ascii(units[0]) | ascii(units[1]) << 8);
}

std::optional<char16_t> DeviceKey(std::string& why) {
    // Every save and read asks for the key: the identifier is looked up again only when what
    // it comes from (the environment, the data folder that keeps it) changes.
    thread_local engine::EnvironmentWatch watch(engine::kDataFolderVariables,
                                                {"SKIDWAY_DEVICE_ID"});
    thread_local std::optional<char16_t> key;
    thread_local std::string refused;
    if (watch.Changed()) {
        refused.clear();
        key = KeyOf(engine::DeviceUniqueIdentifier(), refused);
    }
    if (!key) why = refused;
    return key;
}

// Works in place and is its own inverse: with key 0x6241, '{' (0x7B) becomes 0x623A, and a second
// pass restores 0x7B.
void XorUnits(std::u16string& units, char16_t key) {
    for (char16_t& u : units)
        u = static_cast<char16_t>(u ^ key);
}

bool LogRecords() {
    // The unscrambled record is the player's data: only development builds print it.
    return engine::Build::IsDevelopmentBuild();
}

}  // namespace

std::optional<std::u16string> DataSaveLoad::EncryptDecrypt(std::u16string_view value) {
    std::string why;
    auto key = DeviceKey(why);
    if (!key) return std::nullopt;
    std::u16string units(value);
    XorUnits(units, *key);
    return units;
}

namespace {

// What a save writes through, kept between saves. Room for the game's records is made before
// the first save (PrepareSave, at load), so no save grows them but a larger record's.
struct SaveBuffers {
    static constexpr std::size_t kTextRoom = 4 * 1024;
    std::string text;       // the wrapper's JSON
    std::u16string units;   // its UTF-16 units, scrambled
    std::string scrambled;  // the stored bytes; the writer hands back an earlier save's buffer
    std::string onDisk;     // the file as it stands, to know its save number

    void Reserve() {
        text.reserve(kTextRoom);
        units.reserve(kTextRoom);
        scrambled.reserve(3 * kTextRoom);  // a scrambled unit takes up to three bytes
        onDisk.reserve(3 * kTextRoom);
    }
};

SaveBuffers& Buffers() {
    thread_local SaveBuffers buffers;
    return buffers;
}

// Into `out`, reusing its storage and the units' of the last call.
void ScrambleWith(char16_t key, std::string_view json, std::string& out) {
    std::u16string& units = Buffers().units;
    TextUnits::FromUtf8(json, units);
    XorUnits(units, key);
    TextUnits::ToStoredBytes(units, out);
}

}  // namespace

std::optional<std::string> DataSaveLoad::Scramble(std::string_view json, std::string& why) {
    auto key = DeviceKey(why);
    if (!key) return std::nullopt;
    std::string out;
    ScrambleWith(*key, json, out);
    return out;
}

bool DataSaveLoad::Unscramble(std::string_view bytes, std::string& unscrambled, std::string& raw,
                              std::string& why) {
    auto key = DeviceKey(why);
    if (!key) return false;
    std::u16string units = TextUnits::FromStoredBytes(bytes);
    // Must be taken before XorUnits, which overwrites the units.
    raw = TextUnits::ToUtf8(units);
    XorUnits(units, *key);
    unscrambled = TextUnits::ToUtf8(units);
    return true;
}

bool DataSaveLoad::ReadHeader(const nlohmann::json& json, int64_t& lastSaved, uint32_t& saveNumber,
                              std::string& why) {
    if (!json.is_object()) {
        why = "the record is not a JSON object";
        return false;
    }
    // A missing field is no error: the output keeps the caller's value, which is 0 in a fresh
    // wrapper.
    if (auto it = json.find("lastSaved"); it != json.end()) {
        // Checked first because a larger unsigned value would not fit the int64_t read below:
        // 9223372036854775808 is refused here, while negative integers pass both checks.
        if (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t{INT64_MAX}) {
            why = "\"lastSaved\" is out of range";
            return false;
        }
        if (!it->is_number_integer()) {
            why = "\"lastSaved\" is not an integer";
            return false;
        }
        lastSaved = it->get<int64_t>();
    }
    if (auto it = json.find("saveNumber"); it != json.end()) {
        // The parser stores non-negative integers as unsigned, so this refuses -1 and 1.0 as well
        // as 4294967296.
        if (!it->is_number_unsigned() || it->get<uint64_t>() > UINT32_MAX) {
            why = "\"saveNumber\" is not a 32-bit unsigned integer";
            return false;
        }
        saveNumber = static_cast<uint32_t>(it->get<uint64_t>());
    }
    return true;
}

namespace {

std::optional<char16_t> KeyOf(const std::string& id) {
    std::u16string units;
    TextUnits::FromUtf8(id, units);
    if (units.size() < kKeyBytes) return std::nullopt;
    auto ascii = [](char16_t u) { return static_cast<char16_t>(u < 0x80 ? u : u'?'); };
    return static_cast<char16_t>(ascii(units[0]) | ascii(units[1]) << 8);
}

// The keys of the ids this data folder knew before the current one, newest first: a file
// scrambled before the id changed still reads.
std::vector<char16_t> EarlierKeys(char16_t current) {
    std::vector<char16_t> keys;
    for (const std::string& id : engine::PreviousDeviceIds()) {
        auto key = KeyOf(id);
        if (key && *key != current && std::find(keys.begin(), keys.end(), *key) == keys.end())
            keys.push_back(*key);
    }
    return keys;
}

// Keeps the file aside and says so in one line; `inPart`: the rest of it is in use.
void KeepAside(const std::string& name, const std::string& why, bool inPart) {
    std::string error;
    auto kept = engine::KeepDataFileAside(name, "unreadable", inPart, error);
    const std::string copy =
        kept ? "kept as " + kept->string() : "could not be kept aside (" + error + ")";
    if (inPart) {
        engine::Log::Warning("Save file {} is damaged ({}); the rest of it is used, a copy {}",
                             name, why, copy);
    } else {
        engine::Log::Warning("Save file {} is unreadable ({}); {}, starting afresh", name, why,
                             copy);
    }
}

}  // namespace

DataSaveLoad::Loaded DataSaveLoad::LoadJson(std::string_view filename, const Parser& parse) {
    const std::string name(filename);
    auto fail = [&name](const std::string& why) {
        engine::Log::Error("Failed to load file " + name + ". Exception caught: " + why);
    };
    std::string bytes, why;
    if (const std::filesystem::path* path = engine::KeptDataFilePath(filename, why);
        path && engine::DataFileTooLarge(*path, why)) {
        fail(why);
        KeepAside(name, why, false);
        return Loaded::Failed;
    }
    switch (engine::ReadDataFile(filename, bytes, why)) {
        case engine::FileRead::Missing:
            return Loaded::Missing;
        case engine::FileRead::Failed:
            fail(why);
            return Loaded::ReadError;
        case engine::FileRead::Ok:
            break;
    }
    std::string unscrambled, raw;
    if (!Unscramble(bytes, unscrambled, raw, why)) {
        fail(why);
        return Loaded::ReadError;
    }
    if (LogRecords()) {
        engine::Log::Info(std::string(kSource) + "Loaded JSON from Local Drive - " + unscrambled);
    }
    // The first reason a whole read failed is the one reported.
    std::string firstWhy, reason;
    auto take = [&](const std::string& text,
                    const std::function<bool(const nlohmann::json&, std::string&)>& reader) {
        nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
        reason = "the text is not JSON";
        const bool ok = !json.is_discarded() && reader && reader(json, reason);
        if (!ok && firstWhy.empty()) firstWhy = reason;
        return ok;
    };
    for (const std::string* text : {&unscrambled, &raw}) {
        if (take(*text, parse.whole)) return Loaded::Ok;
    }
    if (auto key = DeviceKey(why)) {
        const std::u16string units = TextUnits::FromStoredBytes(bytes);
        for (char16_t earlier : EarlierKeys(*key)) {
            std::u16string other = units;
            XorUnits(other, earlier);
            if (take(TextUnits::ToUtf8(other), parse.whole)) return Loaded::Ok;
        }
    }
    const std::string why0 = firstWhy;
    for (const std::string* text : {&unscrambled, &raw}) {
        if (take(*text, parse.inPart)) {
            KeepAside(name, reason, true);
            return Loaded::Ok;
        }
    }
    fail(why0);
    KeepAside(name, why0, false);
    return Loaded::Failed;
}

namespace {

// What this process last saved in each file (main thread only, as the store is).
struct LastSave {
    std::string filename;
    const void* recordType = nullptr;
    char16_t key = 0;
    uint32_t saveNumber = 0;
    std::string bytes;
};

// Room for a save's scrambled bytes, made before the first save so that it takes none.
constexpr std::size_t kSaveRoom = 16 * 1024;

std::vector<LastSave>& LastSaves() {
    static std::vector<LastSave> saves;
    return saves;
}

LastSave& LastSaveOf(std::string_view filename) {
    auto& saves = LastSaves();
    auto it = std::find_if(saves.begin(), saves.end(),
                           [&](const LastSave& s) { return s.filename == filename; });
    if (it != saves.end()) return *it;
    if (saves.capacity() == 0) saves.reserve(16);
    LastSave& added = saves.emplace_back();
    added.filename = filename;
    added.bytes.reserve(kSaveRoom);
    return added;
}

void RememberSave(std::string_view filename, const void* recordType, char16_t key,
                  uint32_t saveNumber, const std::string& bytes) {
    LastSave* it = &LastSaveOf(filename);
    it->recordType = recordType;
    it->key = key;
    it->saveNumber = saveNumber;
    it->bytes.assign(bytes);  // keeps its buffer from the last save
}

// The names of the files saved, kept at stable addresses: a save's report refers to its name
// rather than copying it.
const std::string& KeptName(std::string_view filename) {
    static std::deque<std::string> names;
    for (const std::string& name : names) {
        if (name == filename) return name;
    }
    return names.emplace_back(filename);
}

}  // namespace

void DataSaveLoad::PrepareSave(std::string_view filename) {
    std::string why;
    if (!engine::KeptDataFilePath(filename, why)) return;  // refused at the save
    KeptName(filename);
    LastSaveOf(filename);
    DeviceKey(why);
    Buffers().Reserve();
    engine::PrepareDataFileWrites(filename);
}

bool DataSaveLoad::KnownSaveNumber(std::string_view filename, const void* recordType,
                                   uint32_t& saveNumber) {
    if (LogRecords()) return false;
    auto& saves = LastSaves();
    auto it = std::find_if(saves.begin(), saves.end(),
                           [&](const LastSave& s) { return s.filename == filename; });
    if (it == saves.end() || it->recordType != recordType) return false;
    std::string why;
    auto key = DeviceKey(why);
    if (!key || *key != it->key) return false;
    std::string& bytes = Buffers().onDisk;
    if (engine::ReadDataFile(filename, bytes, why) != engine::FileRead::Ok || bytes != it->bytes)
        return false;
    saveNumber = it->saveNumber;
    return true;
}

std::string& DataSaveLoad::BeginWrapperText(uint32_t saveNumber, int64_t lastSaved) {
    std::string& text = Buffers().text;
    text.clear();
    char digits[24];
    text += "{\n    \"lastSaved\": ";
    text.append(digits, std::to_chars(digits, digits + sizeof digits, lastSaved).ptr);
    text += ",\n    \"saveNumber\": ";
    text.append(digits, std::to_chars(digits, digits + sizeof digits, saveNumber).ptr);
    text += ",\n    \"data\": ";
    return text;
}

void DataSaveLoad::WriteJson(std::string_view filename, const std::string& json, SaveStamp stamp,
                             std::function<void(bool)> callback) {
    std::string why;
    if (auto key = DeviceKey(why)) {
        std::string& scrambled = Buffers().scrambled;
        ScrambleWith(*key, json, scrambled);
        if (LogRecords()) engine::Log::Info(std::string(kSource) + "Saved JSON - " + json);
        RememberSave(filename, stamp.recordType, *key, stamp.saveNumber, scrambled);
        engine::BackgroundFileWriter::Done report;
        if (auto* plain = callback.target<void (*)(bool)>()) {
            // Two pointers: held in the callback itself, with no copy of the name or callback.
            report = [name = &KeptName(filename), plain = *plain](bool ok,
                                                                  const std::string& error) {
                ReportSave(*name, ok, error, plain);
            };
        } else {
            report = [name = std::string(filename), callback](bool ok, const std::string& error) {
                ReportSave(name, ok, error, callback);
            };
        }
        if (engine::WriteDataFileInBackground(filename, scrambled, std::move(report), why)) return;
    }
    ReportSave(std::string(filename), false, why, callback);
}

void DataSaveLoad::ReportSave(const std::string& filename, bool saved, const std::string& why,
                              const std::function<void(bool)>& callback) {
    if (!saved) {
        engine::Log::Warning("Failed to save local file with exception: " + why);
    } else {
        engine::Log::Info("Saved Local File: {}", filename);
    }
    // Called without a check for empty, since SaveLocal has already put DefaultSaveCallback in
    // place of an empty callback.
    callback(saved);
}

// The remembered entry for the file stays, but once the file is gone KnownSaveNumber no longer
// matches it, and the next save starts again at number 0.
void DataSaveLoad::DeleteSaveData(std::string_view filename, bool forceLocal) {
    (void)forceLocal;
    std::string why;
    if (!engine::DataFilePath(filename, why)) {
        engine::Log::Warning(std::string(kSource) + why);
        return;
    }
    // Deleting a save that does not exist is silently accepted; only a bad name or a failed
    // deletion gives a warning.
    if (!engine::DataFileExists(filename)) return;
    if (!engine::DeleteDataFile(filename, why)) engine::Log::Warning(std::string(kSource) + why);
}

bool DataSaveLoad::CheckFileName(std::string_view filename, std::string& why) {
    return engine::KeptDataFilePath(filename, why) != nullptr;
}

void DataSaveLoad::ReportFailedRead(std::string_view filename, Loaded loaded) {
    if (loaded == Loaded::Missing) {
        engine::Log::Info("No file {} yet", filename);
    } else {
        engine::Log::Error("Failed to read file " + std::string(filename));
    }
}

void DataSaveLoad::DefaultSaveCallback(bool success) {
    engine::Log::Info(success ? "Successfully saved" : "Failed to save");
}

}  // namespace MobileGameSystems

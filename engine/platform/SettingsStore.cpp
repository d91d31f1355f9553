/*
 * Holds typed settings in memory and moves them to and from one JSON file. Opening a store parses
 * the file into values_; setters and deletions then edit values_ and note the touched key in
 * changed_. A save turns values_ into text on the calling thread and hands it to the background
 * writer with a merge object, whose Apply adjusts that text to what the file holds by then. Higher
 * values met there travel back through the found_ list of KeepHighest, which the getters and saves
 * empty through TakeAdopted. That list is what the two threads both change, so a mutex guards it.
 */
#include "engine/platform/SettingsStore.h"

#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/FileAside.h"
#include "engine/platform/Log.h"
#include "engine/platform/PersistentData.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Written into each document and demanded on reading, so a new number here makes existing files
// count as unreadable and go aside.
constexpr int kFormat = 1;
// The JSON library writes a non-finite number as null, which FloatFromJson refuses; without these
// texts one NaN would make the whole file unreadable at the next start.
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

// Accepts whole numbers too, so 812 in "floats" reads as 812.0f. Text must match one of the three
// constants exactly, including case.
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

// The parser stores non-negative whole numbers as unsigned and negative ones as signed. The
// unsigned test must come first, because is_number_integer is true for both: 18446744073709551615
// read as int64_t would become -1 and pass the range check. 3000000000 is refused as above
// INT_MAX, and 1.0 because it is a floating-point number.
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
    // One row per section: its name and a reader that fills `out` and returns true, or returns
    // false for a value of the wrong type or range. Lambdas without captures convert to the plain
    // function pointer.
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
        // A missing section counts as empty. Members with other names are passed over, and since
        // ValuesText writes only the known ones, they are gone after the next save.
        if (entries == doc.end()) continue;
        if (!entries->is_object()) return fmt::format("\"{}\" is not an object", section.name);
        for (const auto& [key, value] : entries->items()) {
            typename Map::mapped_type parsed;
            // One bad value refuses the whole document. Entries read before it are already in
            // `out`, so a caller must discard the map on an error, as KeepAside and ParseValues
            // do.
            if (!section.read(value, parsed)) {
                return fmt::format("bad value for \"{}\" in \"{}\"", key, section.name);
            }
            // emplace leaves an existing entry alone and reports false, which is how a key already
            // read from an earlier section shows up.
            if (!out.emplace(key, std::move(parsed)).second) {
                return fmt::format("key \"{}\" appears in two sections", key);
            }
        }
    }
    return std::nullopt;
}

// Sorts the values into sections by the type each holds; the section is the only record of the
// type, so 1 under "ints" and 1 under "floats" come back as different values.
template <class Map>
std::string ValuesText(const Map& values) {
    json ints = json::object();
    json floats = json::object();
    json strings = json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) {
            ints[key] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            floats[key] = FloatToJson(*f);
        } else {
            strings[key] = std::get<std::string>(value);
        }
    }
    json doc = {{"format", kFormat}, {"ints", ints}, {"floats", floats}, {"strings", strings}};
    // With the default error handler dump throws on text that is not valid UTF-8; `replace` lets
    // the save go on.
    std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace);
    text += '\n';
    return text;
}

// The values of a settings text; nullopt when it is not one.
template <class Map>
std::optional<Map> ParseValues(const std::string& text) {
    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    Map values;
    // ReadDocument returns the reason for a refusal, so a filled optional means failure here.
    if (doc.is_discarded() || ReadDocument(doc, values)) return std::nullopt;
    return values;
}

// Empty until Shared() opens the store. ReopenShared assigns into the same object, which keeps
// earlier references valid.
std::optional<SettingsStore>& SharedSlot() {
    static std::optional<SettingsStore> shared;
    return shared;
}

// Worked out anew on each call, but an open store keeps the path it was given. A change of data
// folder therefore reaches the shared store only when it is first opened or reopened.
fs::path SharedFile() {
    return PersistentDataPath() / "settings.json";
}

}  // namespace

SettingsStore::SettingsStore(fs::path file) : file_(std::move(file)) {
    // A store opened in this process sees what this process saved, merged as the writer did.
    BackgroundFileWriter::Shared().FlushFile(file_);
    Load();
}

void SettingsStore::Load() {
    values_.clear();
    std::error_code ec;
    fs::file_status status = fs::status(file_, ec);
    // Tested before `ec`, since a missing file may set `ec` as well; the other order would log a
    // warning on an ordinary first start.
    if (status.type() == fs::file_type::not_found) return;
    if (ec) {
        Log::Warning(fmt::format("Could not open settings file {}: {}; starting with defaults",
                                 file_.string(), ec.message()));
        return;
    }
    // status follows links, so a link to a regular file passes. A folder or a pipe is left in
    // place, not moved aside.
    if (status.type() != fs::file_type::regular) {
        Log::Warning(fmt::format("Settings file {} is not a regular file; starting with defaults",
                                 file_.string()));
        return;
    }

    std::string reason;
    if (DataFileTooLarge(file_, reason)) {
        KeepAside(reason);
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // Catches a file that did not open. An empty file leaves `in` good, because inserting nothing
    // sets the fail bit of `text` instead; its empty text is then refused as not valid JSON.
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
    KeepAside(reason);
}

// Clears first because ReadDocument may have stored some entries before it met the bad one. The
// store starts empty whether or not the move succeeds.
void SettingsStore::KeepAside(const std::string& reason) {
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

// Never converts: after SetFloat("x", 2.0f), GetInt("x", 7) gives 7. Like the other readers it
// first takes in values that finished saves found in the file.
int SettingsStore::GetInt(std::string_view key, int def) const {
    TakeAdopted();
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : def;
}

float SettingsStore::GetFloat(std::string_view key, float def) const {
    TakeAdopted();
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : def;
}

std::string SettingsStore::GetString(std::string_view key, std::string def) const {
    TakeAdopted();
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : def;
}

// True for a key of whatever type, so a typed getter can still return its default for a key that
// exists.
bool SettingsStore::HasKey(std::string_view key) const {
    TakeAdopted();
    return values_.find(key) != values_.end();
}

template <class T>
void SettingsStore::Set(std::string_view key, T&& value) {
    // Marked even when the value stays the same, so the next save writes it over the file's. Saves
    // do not empty changed_, so later saves write the key again too. Looking it up first avoids
    // building a std::string for a key already marked.
    if (changed_.find(key) == changed_.end()) changed_.emplace(key);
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
    if (changed_.find(key) == changed_.end()) changed_.emplace(key);
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::string(value));
    } else if (auto* text = std::get_if<std::string>(&it->second)) {
        // This reuse is why text does not go through Set, which would need a finished std::string
        // for each call.
        text->assign(value);  // reuses the old capacity
    } else {
        it->second.emplace<std::string>(value);
    }
}

void SettingsStore::DeleteKey(std::string_view key) {
    // Marked even when the key is absent here, so a save also removes it from the file if another
    // program added it. A NeverLower key returns with the save if the file's value counts.
    if (changed_.find(key) == changed_.end()) changed_.emplace(key);
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void SettingsStore::DeleteAll() {
    values_.clear();
    // Stays set for the life of the store, so each later save also drops keys that other programs
    // wrote in between, apart from those NeverLower brings back.
    replacesAll_ = true;
}

namespace {

// Returns false in every case so that Save can pass the result straight on.
bool SaveFailed(const fs::path& file, const std::string& why) {
    Log::Warning(fmt::format("Could not save settings to {}: {}", file.string(), why));
    return false;
}

}  // namespace

// The NeverLower rule, applied by the writer thread to each save of the store under the lock.
// Immutable once made (a new key makes a new rule); what it finds in the file is handed back
// through `found`.
class SettingsStore::KeepHighest : public FileMerge {
public:
    struct Key {
        std::string name;
        // Called on the writer thread, so it must not touch state that belongs to the main thread.
        bool (*counts)(float);
    };

    explicit KeepHighest(std::vector<Key> keys) : keys_(std::move(keys)) {}

    bool Apply(const std::string* onDisk, std::string& contents, std::string&) const override {
        if (!onDisk) return true;
        const auto disk = ParseValues<Values>(*onDisk);
        if (!disk) return true;  // a file this store cannot read is replaced, as by any save
        std::optional<Values> mine;
        for (const Key& key : keys_) {
            auto it = disk->find(key.name);
            const float* stored = it == disk->end() ? nullptr : std::get_if<float>(&it->second);
            // Skips a file value that is absent, not a float, or refused by `counts`.
            if (!stored || !key.counts(*stored)) continue;
            // Parsed only once a file value counts, so a save with nothing to compare keeps its
            // text untouched.
            if (!mine) mine = ParseValues<Values>(contents);
            if (!mine) return true;
            auto own = mine->find(key.name);
            const float* value = own == mine->end() ? nullptr : std::get_if<float>(&own->second);
            // The file's value wins when it is higher or when this store's own does not count.
            // With 900 in the file and 812.5 here, 900 is written; equal values change nothing.
            if (value && key.counts(*value) && !(*stored > *value)) continue;
            (*mine)[key.name] = *stored;
            std::lock_guard lock(mutex_);
            found_.emplace_back(key.name, *stored);
            hasFound_.store(true, std::memory_order_release);
        }
        if (mine) contents = ValuesText(*mine);
        return true;
    }

    // Main thread: the higher values found since the last call.
    template <class Take>
    void TakeFound(Take&& take) const {
        // Each read of the store comes through here, so the flag spares it the mutex when nothing
        // was found.
        if (!hasFound_.load(std::memory_order_acquire)) return;
        std::vector<std::pair<std::string, float>> found;
        {
            std::lock_guard lock(mutex_);
            found.swap(found_);
            // Lowered under the same lock as the swap; outside it, the writer could add a value in
            // between and have its flag wiped. The callbacks run after the lock is released, so
            // they do not hold up the writer.
            hasFound_.store(false, std::memory_order_relaxed);
        }
        for (auto& [key, value] : found)
            take(key, value);
    }

    const std::vector<Key>& Keys() const { return keys_; }

private:
    const std::vector<Key> keys_;
    mutable std::mutex mutex_;
    mutable std::vector<std::pair<std::string, float>> found_;
    mutable std::atomic<bool> hasFound_{false};
};

// Builds a new rule instead of editing the old one, because saves already handed over share that
// object with the writer thread. The first `counts` given for a key stays.
void SettingsStore::NeverLower(std::string_view key, bool (*counts)(float)) {
    std::vector<KeepHighest::Key> keys;
    if (keepHighest_) {
        keys = keepHighest_->Keys();
        for (const auto& k : keys) {
            if (k.name == key) return;
        }
    }
    keys.push_back({std::string(key), counts});
    keepHighest_ = std::make_shared<const KeepHighest>(std::move(keys));
}

// Example: a save went out with 800 and found 900 in the file. If the store has been set to 850
// since, it becomes 900; if set to 950, it stays. A missing value, or one of another type, is
// replaced. The key is not marked as changed, since the value came from the file.
void SettingsStore::TakeAdopted() const {
    if (!keepHighest_) return;
    keepHighest_->TakeFound([this](const std::string& key, float value) {
        auto it = values_.find(key);
        const float* mine = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
        // This store may have raised the value since that save was handed over.
        if (!mine || !(*mine >= value)) values_[key] = value;
    });
}

// A save's merge with the file under the lock: this store's changed keys over the file's
// values, then the NeverLower rule. Immutable; one per save.
class SettingsStore::MergeChanges : public FileMerge {
public:
    MergeChanges(std::vector<std::string> changed, std::shared_ptr<const KeepHighest> keepHighest)
        : changed_(std::move(changed)), keepHighest_(std::move(keepHighest)) {}

    // Example: the file holds a=1, b=2, c=3, and this store set a to 5 and deleted c. The result
    // is a=5, b=2. When there is no file text or it cannot be parsed, `contents` stays as this
    // store wrote it.
    bool Apply(const std::string* onDisk, std::string& contents,
               std::string& error) const override {
        if (onDisk) {
            auto disk = ParseValues<Values>(*onDisk);
            auto mine = disk ? ParseValues<Values>(contents) : std::nullopt;
            if (mine) {
                for (const std::string& key : changed_) {
                    auto own = mine->find(key);
                    // A changed key missing from this store's text was deleted here.
                    if (own == mine->end()) {
                        disk->erase(key);
                    } else {
                        (*disk)[key] = own->second;
                    }
                }
                contents = ValuesText(*disk);
            }
        }
        // Compares the merged text with the file's original text, so a lower value just written
        // over a higher one is raised again: 900 on disk and 800 set here save as 900.
        return !keepHighest_ || keepHighest_->Apply(onDisk, contents, error);
    }

private:
    const std::vector<std::string> changed_;
    const std::shared_ptr<const KeepHighest> keepHighest_;
};

// After DeleteAll no file keys are merged in; only the NeverLower rule remains, or null if there
// is none. Otherwise the changed keys are copied, so the main thread can go on editing changed_
// while the writer works.
std::shared_ptr<const FileMerge> SettingsStore::SaveMerge() const {
    if (replacesAll_) return keepHighest_;
    return std::make_shared<const MergeChanges>(
        std::vector<std::string>(changed_.begin(), changed_.end()), keepHighest_);
}

namespace {

// The lock covers reading, merging and replacing together. Without it two programs could merge
// with the same old file, and the later one would drop the earlier one's keys.
BackgroundFileWriter::Options WriteOptions(std::shared_ptr<const FileMerge> merge) {
    return {.lock = true, .merge = std::move(merge)};
}

}  // namespace

bool SettingsStore::Save() const {
    TakeAdopted();
    std::string error;
    // Through the writer, so it lands after this process's earlier background saves.
    if (!BackgroundFileWriter::Shared().WriteAndWait(file_, Text(), error,
                                                     WriteOptions(SaveMerge())))
        return SaveFailed(file_, error);
    // The first call puts values from earlier saves into the text; this one takes in what the save
    // just finished found in the file.
    TakeAdopted();
    return true;
}

// The text is fixed here, so a value set after this call waits for the next save.
void SettingsStore::SaveInBackground(std::function<void(bool)> done) const {
    TakeAdopted();
    std::string text = Text();
    BackgroundFileWriter::Shared().Write(
        file_, text,
        [file = file_, done = std::move(done)](bool ok, const std::string& error) {
            if (!ok) SaveFailed(file, error);
            if (done) done(ok);
        },
        WriteOptions(SaveMerge()));
}

std::string SettingsStore::Text() const {
    return ValuesText(values_);
}

SettingsStore& SettingsStore::Shared() {
    auto& shared = SharedSlot();
    if (!shared) shared.emplace(SharedFile());
    return *shared;
}

void SettingsStore::ReopenShared() {
    auto& shared = SharedSlot();
    // The new store waits for pending writes of its file, reads it, and is then moved into the
    // same object. NeverLower rules go with the old contents and must be set again. A store not
    // yet opened needs nothing, as Shared() will read the file.
    if (shared) *shared = SettingsStore(SharedFile());
}

}  // namespace engine

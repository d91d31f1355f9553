// The settings store: the engine's persistent key-value store of integer, real and text values,
// kept in one JSON file.
//
//   engine::SettingsStore& store = engine::SettingsStore::Shared();
//   store.SetFloat("highScore", 812.5f);
//   store.SaveInBackground();                         // the frame goes on; a writer saves
//   store.Save();                                     // durable once it returns true
//   float best = store.GetFloat("highScore");         // 0.0f when absent
//
// Values are typed: a key holds one int, float or string, and reading it as another type gives
// the caller's default. Changes live in memory until Save(); nothing is saved on destruction.
//
// File layout (UTF-8 JSON object):
//   {"format": 1,
//    "ints":    {"appRated": 1},
//    "floats":  {"highScore": 812.5, "odd": "NaN"},
//    "strings": {"tos_accepted": "5/3/2024"}}
// A float is written as the double it converts to exactly, so it reads back bit for bit;
// NaN and the infinities, which JSON numbers cannot hold, are written as the texts "NaN",
// "Infinity" and "-Infinity". Text that is not valid UTF-8 is saved with U+FFFD in place of the
// bad bytes. A key appears in one section only.
//
// A save writes a temporary file of its own in the same folder, syncs it, renames it over the
// file and syncs the folder, so a crash or a failed write leaves the previous file whole and every
// read sees one whole file. Saves hold an inter-process lock (`<file>.lock`, see FileLock) and
// merge: a save writes the keys this store changed (set or deleted since it was opened) over the
// file as it is on disk under that lock, so a key another program saved meanwhile is kept; after
// DeleteAll a save writes this store's keys alone. NeverLower keeps a key's best value across
// programs (compared with the file under that lock).
// The writing is done by the background writer (BackgroundFileWriter.h): SaveInBackground
// returns at once, and its outcome is delivered on the main thread later (a failure is logged);
// Save waits for its write. Opening a store waits for the writes of its file in this process. A
// file that is not valid JSON or not of the layout above is logged as a warning, moved aside to
// `<file>.unreadable-<N>` (the lowest N not yet taken; never deleted or overwritten), and the
// store starts empty; so is a file larger than 4 MiB, without being read.
//
// Not thread-safe: the main thread owns the store.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class FileMerge;

class SettingsStore {
public:
    // Loads `file` if it exists; a missing file is an empty store.
    explicit SettingsStore(std::filesystem::path file);

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string def = "") const;
    bool HasKey(std::string_view key) const;

    // Setting a key replaces its value, whatever type it held.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every key to the file; false (with a warning logged) when the file was not replaced.
    bool Save() const;
    // Hands every key to the background writer and returns. `done`, if given, hears on the main
    // thread whether the file was replaced; a failure is logged as by Save.
    void SaveInBackground(std::function<void(bool saved)> done = {}) const;
    // From now on every save of this store writes the higher of this store's value of `key` and
    // the file's (read under the lock; a file value for which `counts` is false is ignored), and
    // a higher value found in the file is taken into this store once that save is done. So no
    // program sharing the file lowers the key. Calling it again for the key changes nothing.
    void NeverLower(std::string_view key, bool (*counts)(float value));
    const std::filesystem::path& File() const { return file_; }

    // The process-wide store at PersistentDataPath()/"settings.json", opened on first use.
    static SettingsStore& Shared();
    // Re-reads the shared store from its file, as a relaunch of the program would: unsaved
    // changes are lost. References from Shared() stay valid. Used by tests.
    static void ReopenShared();

    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    class KeepHighest;
    class MergeChanges;

private:
    std::shared_ptr<const FileMerge> SaveMerge() const;
    void Load();
    // Moves an unreadable file aside (with the warning) and starts empty.
    void KeepAside(const std::string& reason);
    std::string Text() const;
    // Values that background saves found higher in the file.
    void TakeAdopted() const;
    template <class T>
    void Set(std::string_view key, T&& value);

    std::filesystem::path file_;
    // Transparent comparison: lookups by string_view build no temporary std::string. Mutable:
    // a value adopted from a finished background save lands on the next read.
    mutable Values values_;
    std::shared_ptr<const KeepHighest> keepHighest_;
    std::set<std::string, std::less<>> changed_;  // keys set or deleted here
    bool replacesAll_ = false;                    // DeleteAll was called
};

}  // namespace engine

// DataSaveLoad: the save-file store. One record per file name in the persistent data folder,
// wrapped with the time of the save and a running save number, written as indented JSON and
// scrambled with a per-device key.
//
//   DataSaveLoad::SaveObject("quests", record, false, [](bool ok) { ... });
//   DataSaveLoad::ReadSavedObject<QuestsRecord>("quests", [](QuestsRecord r) { ... },
//                                               [] { /* missing or unreadable */ });
//
// A record type is a plain struct with `void Fields(engine::FieldVisitor&)`; it is written
// through the engine's JSON fields. Reads are synchronous: their callbacks run before the call
// returns, and exactly one of a read's two callbacks always runs. A save builds the record's
// text and hands it to the background writer (engine/platform/BackgroundFileWriter.h), which
// replaces the file atomically, so a kill or a full disk leaves the previous record whole; the
// save's callback runs on the main thread once the outcome is known: true only once the new
// file is in place (delivered by the next frame or by BackgroundFileWriter::Flush), false at
// once for a save refused before it reached the writer (a callback that uses an object should
// hold a Ref to it: the object may be gone by then). A read of a file with a save not yet
// written sees that save's record. File names must be plain names (no separators, no "..").
//
// Scrambling: the device identifier's first two ASCII characters form a 16-bit key that is
// XORed into every UTF-16 unit of the JSON text; an identifier shorter than 8 characters makes
// saves and reads fail. A file holding the plain JSON of a wrapper reads too. A read of a file
// that does not exist yet takes the unsuccessful path with an Info line; one that exists but
// cannot be read or parsed logs the error "Failed to read file <name>". The unscrambled
// JSON is logged in development builds only.
#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/platform/DateTime.h"
#include "engine/platform/Log.h"
#include "engine/reflect/JsonFields.h"
#include "mobile/save/OrderedJson.h"
#include "mobile/save/RecordText.h"

namespace MobileGameSystems {

class DataSaveLoad {
public:
    template <class T>
    class SaveDataWrapper {
    public:
        uint32_t saveNumber = 0;
        T data{};

        SaveDataWrapper() = default;
        explicit SaveDataWrapper(T d) : data(std::move(d)) {}
        SaveDataWrapper(T d, uint32_t number, const engine::DateTime& lastSavedTime)
            : saveNumber(number), data(std::move(d)) {
            SetLastSaved(lastSavedTime);
        }

        // The save time as a local date-time; a stored value outside the calendar is clamped
        // to 1601-01-01 or 9999-12-31.
        engine::DateTime LastSaved() const {
            return engine::DateTime::FromTicksClamped(FileTimeToTicks(lastSaved),
                                                      engine::DateTimeKind::Utc)
                .ToLocalTime();
        }
        // UTC is taken as it is, any other kind as local; a time before 1601 stores 0.
        void SetLastSaved(const engine::DateTime& time) {
            lastSaved = time.ToFileTimeUtc().value_or(0);
        }
        int64_t LastSavedFileTime() const { return lastSaved; }
        void SetLastSavedFileTime(int64_t fileTime) { lastSaved = fileTime; }

        std::string ToString() const {
            return "Wrapped Save Data - Last Saved: " + std::to_string(lastSaved) +
                   " / Save Number: " + std::to_string(saveNumber) + " / Data: '" + DataText() +
                   "'";
        }

        nlohmann::ordered_json ToJson() const {
            nlohmann::ordered_json out;
            out["lastSaved"] = lastSaved;
            out["saveNumber"] = saveNumber;
            out["data"] = WriteOrderedJsonFields(
                [this](engine::FieldVisitor& v) { const_cast<T&>(data).Fields(v); });
            return out;
        }
        // False, with `why`, when `json` is not a wrapper of this record type.
        bool FromJson(const nlohmann::json& json, std::string& why) {
            return Read(json, why, false);
        }
        // For a record type that can read part of a damaged record
        // (`bool ReadLeniently(const nlohmann::json& data, std::string& dropped)`): what is left
        // of a wrapper FromJson refused, with what was dropped in `why`. False when nothing is.
        bool FromJsonInPart(const nlohmann::json& json, std::string& why) {
            if constexpr (requires(T & t, std::string & d) { t.ReadLeniently(json, d); }) {
                return Read(json, why, true);
            } else {
                return false;
            }
        }

    protected:
        int64_t lastSaved = 0;

    private:
        bool Read(const nlohmann::json& json, std::string& why, bool leniently) {
            if (!ReadHeader(json, lastSaved, saveNumber, why)) return false;
            auto it = json.find("data");
            if (it == json.end()) return true;
            if (!it->is_object()) {
                why = "\"data\" is not an object";
                return false;
            }
            engine::LogCapture quiet;  // the reasons are reported once, by the caller
            if constexpr (requires(T & t, std::string & d) { t.ReadLeniently(json, d); }) {
                if (leniently) return data.ReadLeniently(*it, why);
            }
            if (!engine::ReadJsonFields(*it, data, {}, "save data")) {
                why = quiet.Entries().empty() ? "bad record" : quiet.Entries().front().message;
                return false;
            }
            return true;
        }

        std::string DataText() const {
            if constexpr (requires(const T& t) { t.ToString(); }) {
                return data.ToString();
            } else {
                return engine::WriteJsonFields(const_cast<T&>(data)).dump();
            }
        }
    };

    template <class T>
    using ConflictResolution =
        std::function<T(const SaveDataWrapper<T>* localData, const SaveDataWrapper<T>* remoteData)>;

    static bool IsLoading() { return loadingFiles > 0; }

    template <class T>
    static void SaveObject(std::string_view filename, const T& saveObject, bool forceLocal,
                           std::function<void(bool)> callback = {}) {
        (void)forceLocal;  // every file is local
        SaveLocal(filename, saveObject, std::move(callback));
    }

    template <class T>
    static void ReadSavedObject(std::string_view filename, std::function<void(T)> successCallback,
                                std::function<void()> unsuccessfulCallback = {},
                                bool forceLocal = false,
                                ConflictResolution<T> conflictCallback = {}) {
        (void)forceLocal;
        if (!conflictCallback) conflictCallback = &LastPlayedConflictResolution<T>;
        if (!unsuccessfulCallback) unsuccessfulCallback = &DefaultFailLoadCallback;
        ++loadingFiles;
        PrepareSave(filename);  // a file read at load is saved later, at a run's end
        ReadLocal(filename, successCallback, unsuccessfulCallback);
    }

    static void DeleteSaveData(std::string_view filename, bool forceLocal);

    // The default conflict rule: the later save wins, the remote one on a tie. With only one
    // side present, that side wins; with neither, a default record.
    template <class T>
    static T LastPlayedConflictResolution(const SaveDataWrapper<T>* localData,
                                          const SaveDataWrapper<T>* remoteData) {
        if (!remoteData) return localData ? localData->data : T{};
        if (localData && localData->LastSaved() > remoteData->LastSaved()) {
            engine::Log::Info("Resolving conflict with local file.");
            return localData->data;
        }
        engine::Log::Info("Resolving conflict with remote file.");
        return remoteData->data;
    }

    // The scrambling, on UTF-16 units; applying it twice gives the input back. nullopt when the
    // device identifier cannot make a key.
    static std::optional<std::u16string> EncryptDecrypt(std::u16string_view value);

    // Stored bytes ↔ the JSON text, as the file holds it. Public for tools and tests.
    static std::optional<std::string> Scramble(std::string_view json, std::string& why);
    // The unscrambled text and the text as read, decoded.
    static bool Unscramble(std::string_view bytes, std::string& unscrambled, std::string& raw,
                           std::string& why);

    static constexpr std::string_view kSource = "(MobileGameSystems/DataSaveLoad): ";

private:
    static inline int32_t loadingFiles = 0;

    struct Decrement {
        ~Decrement() { --loadingFiles; }
    };

    static int64_t FileTimeToTicks(int64_t fileTime) {
        if (fileTime < 0) return engine::DateTime::kFileTimeEpochTicks;
        if (fileTime > engine::DateTime::kMaxTicks - engine::DateTime::kFileTimeEpochTicks)
            return engine::DateTime::kMaxTicks;
        return fileTime + engine::DateTime::kFileTimeEpochTicks;
    }

    static bool ReadHeader(const nlohmann::json& json, int64_t& lastSaved, uint32_t& saveNumber,
                           std::string& why);

    // Failed: the file is there but holds no record; ReadError: it could not be read at all.
    enum class Loaded { Ok, Missing, Failed, ReadError };
    // How a record is taken from a file's JSON: whole, or (a damaged record) in part.
    struct Parser {
        std::function<bool(const nlohmann::json&, std::string&)> whole;
        std::function<bool(const nlohmann::json&, std::string&)> inPart;
    };
    // Reads the file and hands its JSON to the parser (unscrambled first, as read as the
    // fallback; the keys of earlier device ids after that). A file that holds no record is
    // moved aside, one read in part is copied aside, so the next save replaces neither.
    static Loaded LoadJson(std::string_view filename, const Parser& parse);
    struct SaveStamp {
        const void* recordType;
        uint32_t saveNumber;
    };
    // Scrambles and hands the text to the writer; `callback` hears the outcome.
    static void WriteJson(std::string_view filename, const std::string& json, SaveStamp stamp,
                          std::function<void(bool)> callback);
    // A save needs the previous record's number. When the file (or its write still pending)
    // holds exactly the bytes this process last saved there, for this record type and device
    // key, that number is known without unscrambling and parsing the record again (which would
    // give the same result). Not in development builds, which log every read record.
    // Makes what a save of the file keeps (its path, name, last-save record and the device
    // key) ahead of it, so the first save, at a run's end, makes none.
    static void PrepareSave(std::string_view filename);
    static bool KnownSaveNumber(std::string_view filename, const void* recordType,
                                uint32_t& saveNumber);
    template <class T>
    static const void* RecordType() {
        static const char tag = 0;
        return &tag;
    }
    static void ReportSave(const std::string& filename, bool saved, const std::string& why,
                           const std::function<void(bool)>& callback);

    // After a read's unsuccessful callback: no file yet (a first launch) is no error.
    static void ReportFailedRead(std::string_view filename, Loaded loaded);
    static void DefaultSaveCallback(bool success);
    static bool CheckFileName(std::string_view filename, std::string& why);
    static void DefaultFailLoadCallback() {}

    template <class T>
    static Loaded ReadLocalWrapped(std::string_view filename, SaveDataWrapper<T>& outputData) {
        SaveDataWrapper<T> parsed;
        Loaded result =
            LoadJson(filename, {[&parsed](const nlohmann::json& json, std::string& why) {
                                    parsed = SaveDataWrapper<T>{};
                                    return parsed.FromJson(json, why);
                                },
                                [&parsed](const nlohmann::json& json, std::string& why) {
                                    parsed = SaveDataWrapper<T>{};
                                    return parsed.FromJsonInPart(json, why);
                                }});
        if (result == Loaded::Ok) outputData = std::move(parsed);
        return result;
    }

    template <class T>
    static void SaveLocal(std::string_view filename, const T& saveObject,
                          std::function<void(bool)> callback) {
        if (!callback) callback = &DefaultSaveCallback;
        if (std::string why; !CheckFileName(filename, why)) {
            engine::Log::Warning("Failed to save local file with exception: " + why);
            callback(false);
            return;
        }
        uint32_t saveNumber = 0;
        SaveDataWrapper<T> previous;
        uint32_t known = 0;
        switch (KnownSaveNumber(filename, RecordType<T>(), known)
                    ? (previous.saveNumber = known, Loaded::Ok)
                    : ReadLocalWrapped(filename, previous)) {
            case Loaded::Ok:
                // A file saved 4 294 967 295 times keeps that number rather than wrapping to 0.
                saveNumber =
                    previous.saveNumber == UINT32_MAX ? UINT32_MAX : previous.saveNumber + 1;
                break;
            case Loaded::Missing:
                break;
            case Loaded::Failed:
                break;  // reported by the read; the save starts the count again
            case Loaded::ReadError:
                engine::Log::Warning(
                    "Failed to save local file with exception: the previous file could not be "
                    "read");
                callback(false);
                return;
        }
        SaveDataWrapper<T> stamp;  // the save's time, as the wrapper stores it
        stamp.SetLastSaved(engine::DateTime::UtcNow());
        WriteJson(filename, WrapperText(saveObject, saveNumber, stamp.LastSavedFileTime()),
                  {RecordType<T>(), saveNumber}, std::move(callback));
    }

    // The wrapper's indented text, written straight from the record into a buffer of the
    // calling thread's that is kept between saves; through the JSON tree for a record holding
    // what only the tree writes. Valid until the thread's next save.
    template <class T>
    static const std::string& WrapperText(const T& record, uint32_t saveNumber, int64_t lastSaved) {
        std::string& text = BeginWrapperText(saveNumber, lastSaved);
        if (AppendRecordText(
                [&record](engine::FieldVisitor& v) { const_cast<T&>(record).Fields(v); }, 1,
                text)) {
            text += "\n}";
            return text;
        }
        SaveDataWrapper<T> wrapper(record);
        wrapper.saveNumber = saveNumber;
        wrapper.SetLastSavedFileTime(lastSaved);
        return IndentedText(wrapper.ToJson());
    }
    // The kept buffer, holding the wrapper's text up to its "data" value.
    static std::string& BeginWrapperText(uint32_t saveNumber, int64_t lastSaved);

    template <class T>
    static void ReadLocal(std::string_view filename, const std::function<void(T)>& successCallback,
                          const std::function<void()>& unsuccessfulCallback) {
        Decrement decrement;  // falls whatever the callbacks do
        SaveDataWrapper<T> wrapper;
        const Loaded loaded = ReadLocalWrapped(filename, wrapper);
        if (loaded == Loaded::Ok) {
            engine::Log::Info("Successfully Read Local File: " + std::string(filename));
            if (successCallback) successCallback(std::move(wrapper.data));
            return;
        }
        unsuccessfulCallback();
        ReportFailedRead(filename, loaded);
    }
};

}  // namespace MobileGameSystems

// Data files: whole-file access by plain name in the persistent data folder
// (engine/platform/PersistentData.h). Writes go through the one atomic-replace primitive
// (engine/platform/AtomicFile.h), so a file is always its old or its new contents, and through
// the background writer (BackgroundFileWriter.h), so that this process's reads, deletes and
// writes of a file keep their order whichever way the file was written.
//
//   std::string error, text;
//   if (!engine::WriteDataFile("quests", text, error)) engine::Log::Warning(error);  // waits
//   engine::WriteDataFileInBackground("quests", text, [](bool ok, const std::string& why) {});
//   switch (engine::ReadDataFile("quests", text, error)) { case engine::FileRead::Ok: ... }
//
// A name must stay inside the folder: empty names, ".", "..", and names holding '/', '\\' or a
// NUL are refused (every operation then fails with a message and touches nothing).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Data files hold small records: a larger one is set aside unread rather than taken into memory
// (a damaged or planted file of hundreds of megabytes would stall the start for seconds).
inline constexpr std::uintmax_t kMaxDataFileBytes = std::uintmax_t{4} << 20;  // 4 MiB

// True, with the reason in `error`, when the file as it is on disk (after this process's
// pending writes of it) holds more than `limit` bytes.
bool DataFileTooLarge(const std::filesystem::path& file, std::string& error,
                      std::uintmax_t limit = kMaxDataFileBytes);

// The file's path in the data folder, or nullopt (with `error`) for a name that would leave it.
std::optional<std::filesystem::path> DataFilePath(std::string_view name, std::string& error);
// The same, built once per name for the folder in force and kept (by the calling thread): the
// files saved at every run's end build no path. Null (with `error`) for a refused name. Valid
// until the thread's next call.
const std::filesystem::path* KeptDataFilePath(std::string_view name, std::string& error);

bool DataFileExists(std::string_view name);

enum class FileRead { Ok, Missing, Failed };
// The whole file, bytes as stored; while a write of it is not done, the contents it will have.
FileRead ReadDataFile(std::string_view name, std::string& contents, std::string& error);

// Replaces the file atomically; true once the new contents are in place.
bool WriteDataFile(std::string_view name, std::string_view contents, std::string& error);
// Hands the contents to the background writer and returns: false (with `error`, and `done` not
// called) only for a refused name. `done` hears the outcome on the main thread when the file
// is replaced or the write failed. `contents` is taken over (see BackgroundFileWriter::Write).
bool WriteDataFileInBackground(std::string_view name, std::string& contents,
                               std::function<void(bool ok, const std::string& error)> done,
                               std::string& error);

// Makes ready what the first background write of the file takes (its path, the writer's job for
// it), so that write, made in a frame, takes nothing new. Nothing for a refused name.
void PrepareDataFileWrites(std::string_view name);
// True when the file is gone afterwards (including when it never existed). Waits for the
// file's writes accepted before it.
bool DeleteDataFile(std::string_view name, std::string& error);

// Moves the file out of the way as `<name>.<tag>-<N>` (FileAside.h), after this process's
// pending writes of it; or, with `keepOriginal`, keeps a copy under that name. The kept name.
std::optional<std::filesystem::path> KeepDataFileAside(std::string_view name, std::string_view tag,
                                                       bool keepOriginal, std::string& error);

// The same for any path (used by the functions above and by tools that know their path).
FileRead ReadWholeFile(const std::filesystem::path& file, std::string& contents,
                       std::string& error);

}  // namespace engine

// Data files: whole-file access by plain name in the persistent data folder
// (engine/platform/PersistentData.h). Writes go through the one atomic-replace primitive
// (engine/platform/AtomicFile.h), so a file is always its old or its new contents.
//
//   std::string error, text;
//   if (!engine::WriteDataFile("quests", text, error)) engine::Log::Warning(error);
//   switch (engine::ReadDataFile("quests", text, error)) { case engine::FileRead::Ok: ... }
//
// A name must stay inside the folder: empty names, ".", "..", and names holding '/', '\\' or a
// NUL are refused (every operation then fails with a message and touches nothing).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The file's path in the data folder, or nullopt (with `error`) for a name that would leave it.
std::optional<std::filesystem::path> DataFilePath(std::string_view name, std::string& error);

bool DataFileExists(std::string_view name);

enum class FileRead { Ok, Missing, Failed };
// The whole file, bytes as stored.
FileRead ReadDataFile(std::string_view name, std::string& contents, std::string& error);

// Replaces the file atomically; true once the new contents are in place.
bool WriteDataFile(std::string_view name, std::string_view contents, std::string& error);

// True when the file is gone afterwards (including when it never existed).
bool DeleteDataFile(std::string_view name, std::string& error);

// The same for any path (used by the functions above and by tools that know their path).
FileRead ReadWholeFile(const std::filesystem::path& file, std::string& contents,
                       std::string& error);

}  // namespace engine

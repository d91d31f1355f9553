// Keeping a damaged file aside: a file the program cannot read is moved out of the way, never
// deleted or overwritten, so it can be looked at (or mended) later and the program starts afresh.
//
//   std::string error;
//   if (auto kept = engine::SetFileAside(file, "unreadable", error))
//       engine::Log::Warning("kept as " + kept->string());
//
// The file becomes `<file>.<tag>-<N>` with the lowest N not yet taken.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The new name; nullopt with the reason in `error` when the file could not be moved.
std::optional<std::filesystem::path> SetFileAside(const std::filesystem::path& file,
                                                  std::string_view tag, std::string& error);

// The same name scheme, but the file stays where it is and a byte-for-byte copy is kept: for a
// file the program could read in part and goes on using.
std::optional<std::filesystem::path> CopyFileAside(const std::filesystem::path& file,
                                                   std::string_view tag, std::string& error);

}  // namespace engine

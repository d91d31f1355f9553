// Atomic file replacement: a file is either its old contents or its new ones, never a mix.
//
//   std::string error;
//   if (!engine::ReplaceFileAtomically(path, text, error)) engine::LogWarning(error);
//
// The text goes to a temporary file of its own (unique per process and call, created next to
// the target), is flushed and synced, renamed over the target, and the folder is synced, so a
// kill, a power loss or a full disk leaves the previous file whole. Two writers racing on one
// file never share a temporary, so the last complete rename wins. Missing folders are created.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// True once the new contents are in place; false with a message in `error` (the target is then
// unchanged and no temporary file is left behind).
bool ReplaceFileAtomically(const std::filesystem::path& file, std::string_view contents,
                           std::string& error);

// Deletes the temporaries of `file` that writers killed mid-write left behind. Only safe while
// every writer of `file` is kept out (a FileLock they all take): otherwise it could delete the
// temporary another writer is still filling.
void RemoveLeftoverTemporaries(const std::filesystem::path& file);

}  // namespace engine

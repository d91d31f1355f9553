// FileLock: an exclusive lock between processes on a file, held for the lifetime of the object.
//
//   std::string error;
//   auto lock = engine::FileLock::Acquire(settingsFile, error);   // waits for other holders
//   if (!lock) { engine::Log::Warning(error); return false; }
//   ... read, decide, write settingsFile ...
//
// The lock is an flock on `<file>.lock` beside the file (created on first use and never removed:
// removing it would let two processes lock two different files of the same name). It is
// advisory: it serialises the writers that take it, and a process that dies releases it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class FileLock {
public:
    // Blocks until the lock is held; nullopt (and why in `error`) when the lock file cannot be
    // opened or locked, for example because its folder cannot be created.
    static std::optional<FileLock> Acquire(const std::filesystem::path& file, std::string& error);
    // Does not wait: nullopt with `held` true when another holder has it.
    static std::optional<FileLock> TryAcquire(const std::filesystem::path& file, bool& held,
                                              std::string& error);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    // `<file>.lock`.
    static std::filesystem::path LockFileFor(const std::filesystem::path& file);

private:
    explicit FileLock(int fd) : fd_(fd) {}
    static std::optional<FileLock> Take(const std::filesystem::path& file, bool wait, bool& held,
                                        std::string& error);
    int fd_ = -1;
};

}  // namespace engine

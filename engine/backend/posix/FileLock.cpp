/*
 * Holds an exclusive flock on a file beside the data file for as long as a FileLock object lives.
 * Acquire waits for the lock and TryAcquire does not; both go through Take, which hands the locked
 * descriptor to the object it returns. An fd_ of -1 means the object owns nothing, as after a
 * move.
 */
#include "engine/platform/FileLock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

// A separate file, because a lock taken on the data file would stay with the old inode once a
// rename replaced it.
fs::path FileLock::LockFileFor(const fs::path& file) {
    fs::path lock = file;
    lock += ".lock";
    return lock;
}

std::optional<FileLock> FileLock::Acquire(const fs::path& file, std::string& error) {
    bool held = false;
    return Take(file, true, held, error);
}

std::optional<FileLock> FileLock::TryAcquire(const fs::path& file, bool& held, std::string& error) {
    return Take(file, false, held, error);
}

std::optional<FileLock> FileLock::Take(const fs::path& file, bool wait, bool& held,
                                       std::string& error) {
    held = false;
    const fs::path lockFile = LockFileFor(file);
    fs::path folder = lockFile.parent_path();
    std::error_code ec;
    // A bare file name has no folder part, and there is nothing to create.
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) {
        error = fmt::format("cannot create folder {}: {}", folder.string(), ec.message());
        return std::nullopt;
    }
    // Without O_CLOEXEC a program started meanwhile would inherit the descriptor and keep the lock
    // after this object closed its own.
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error =
            fmt::format("cannot open lock file {}: {}", lockFile.string(), std::strerror(errno));
        return std::nullopt;
    }
    int result;
    do {
        result = ::flock(fd, wait ? LOCK_EX : LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Tells the caller of TryAcquire that the lock is taken elsewhere, as opposed to a real
        // failure.
        held = errno == EWOULDBLOCK;
        error = fmt::format("cannot lock {}: {}", lockFile.string(), std::strerror(errno));
        ::close(fd);
        return std::nullopt;
    }
    return FileLock(fd);
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        // The lock held so far is released before the other's is taken over.
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileLock::~FileLock() {
    // Closing the only descriptor of the open file releases the flock.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine

/*
 * Replaces a file so that readers see either the old contents or the new, never a part. The text
 * goes to a temporary in the same folder, is synced, and is then renamed over the target, after
 * which the folder is synced too. Temporaries left by an interrupted run share a name prefix, by
 * which the cleanup function finds them.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

bool WriteAll(int fd, std::string_view text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // A write may take fewer bytes than asked: if 4096 of 10000 go through, the loop continues
        // with 5904.
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// 0 on success, else an errno value.
int SyncFolder(const fs::path& folder) {
    // The new name is an entry in the folder, so syncing the file alone does not make the rename
    // durable.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int result = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // Some filesystems cannot sync a folder; the rename is then as durable as they allow.
    return result == EINVAL ? 0 : result;
}

constexpr std::string_view kTemporaryMark = ".tmp-";

// A name no other writer (thread or process) uses at the same time: process id, a counter and a
// random tag; O_EXCL below catches the rest.
fs::path TemporaryNameFor(const fs::path& file) {
    static std::atomic<unsigned> counter{0};
    // Drawn once per process; the counter tells its calls apart.
    static const unsigned tag = std::random_device{}();
    fs::path temp = file;
    temp +=
        fmt::format("{}{}-{:x}-{}", kTemporaryMark, static_cast<long>(::getpid()), tag, counter++);
    return temp;
}

}  // namespace

bool ReplaceFileAtomically(const fs::path& file, std::string_view contents, std::string& error) {
    fs::path folder = file.parent_path();
    // A bare name such as "save.json" has no parent path, so the current folder is used.
    if (folder.empty()) folder = ".";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = fmt::format("cannot create folder {}: {}", folder.string(), ec.message());
        return false;
    }

    fs::path temp;
    int fd = -1;
    // Only a name already taken is worth another try; other errors end the loop at once.
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temp = TemporaryNameFor(file);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = fmt::format("cannot create {}: {}", temp.string(), std::strerror(errno));
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the target name on
    // incomplete contents.
    bool written = WriteAll(fd, contents) && ::fsync(fd) == 0;
    int writeError = errno;
    // A close error counts only if writing succeeded, so the first cause is the one reported.
    if (::close(fd) != 0 && written) {
        written = false;
        writeError = errno;
    }
    if (!written) {
        ::unlink(temp.c_str());
        error = fmt::format("cannot write {}: {}", temp.string(), std::strerror(writeError));
        return false;
    }
    if (std::rename(temp.c_str(), file.c_str()) != 0) {
        int renameError = errno;
        ::unlink(temp.c_str());
        error = fmt::format("cannot replace {}: {}", file.string(), std::strerror(renameError));
        return false;
    }
    // False here does not mean the old file is still there: the new contents are already in place.
    if (int syncError = SyncFolder(folder)) {
        error = fmt::format("written, but folder {} could not be synced: {}", folder.string(),
                            std::strerror(syncError));
        return false;
    }
    return true;
}

// Must not run while another writer is replacing the same file, since its temporary matches the
// prefix too.
void RemoveLeftoverTemporaries(const fs::path& file) {
    fs::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    const std::string prefix = file.filename().string() + std::string(kTemporaryMark);
    std::error_code ec;
    // A missing or unreadable folder sets `ec` and ends the loop quietly.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().starts_with(prefix)) {
            std::error_code ignored;  // a temporary that cannot go now goes on a later save
            fs::remove(it->path(), ignored);
        }
    }
}

}  // namespace engine

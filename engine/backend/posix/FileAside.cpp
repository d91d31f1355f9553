// POSIX implementation of FileAside.h: link(2) refuses to replace an existing name, so nothing
// kept aside earlier is ever overwritten; filesystems without hard links fall back to checking
// the name first and renaming.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

#include "engine/platform/DataFiles.h"
#include "engine/platform/FileAside.h"

namespace engine {

namespace fs = std::filesystem;

// Tries -1, -2 and so on until a name is free: a.json with the tag "unreadable" becomes
// a.json.unreadable-2 if the first is taken. When nullopt is returned, the file is still under its
// own name.
std::optional<fs::path> SetFileAside(const fs::path& file, std::string_view tag,
                                     std::string& error) {
    constexpr int kMaxTries = 100000;
    for (int n = 1; n <= kMaxTries; ++n) {
        fs::path aside = file;
        aside += fmt::format(".{}-{}", tag, n);
        if (::link(file.c_str(), aside.c_str()) == 0) {
            ::unlink(file.c_str());
            return aside;
        }
        // A taken number moves on to the next; any other link failure falls through to the rename
        // below.
        if (errno == EEXIST) continue;
        std::error_code ec;
        if (fs::exists(aside, ec)) continue;
        // The check itself failed, so the name may be in use; renaming onto it could replace an
        // earlier copy.
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
        if (std::rename(file.c_str(), aside.c_str()) == 0) return aside;
        error = std::strerror(errno);
        return std::nullopt;
    }
    error = "no free name";
    return std::nullopt;
}

namespace {

// write may take fewer bytes than it was given, so the loop goes on from `done`, and an
// interrupted call is repeated. The result is true only if fsync succeeded too.
bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<std::size_t>(wrote);
    }
    return ::fsync(fd) == 0;
}

}  // namespace

// Leaves the original in place. The whole file is read before a name is created, so a failed read
// leaves no empty copy behind.
std::optional<fs::path> CopyFileAside(const fs::path& file, std::string_view tag,
                                      std::string& error) {
    std::string bytes;
    if (ReadWholeFile(file, bytes, error) != FileRead::Ok) {
        // Gives the caller a reason even where the read supplied none.
        if (error.empty()) error = "the file is gone";
        return std::nullopt;
    }
    constexpr int kMaxTries = 100000;
    for (int n = 1; n <= kMaxTries; ++n) {
        fs::path aside = file;
        aside += fmt::format(".{}-{}", tag, n);
        // O_EXCL: a copy kept earlier is never overwritten.
        const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            error = std::strerror(errno);
            return std::nullopt;
        }
        const bool ok = WriteAll(fd, bytes);
        // Saved at once, because close and unlink may change errno before the message is made. The
        // unlink keeps a partial copy from passing for a complete one.
        const int writeErrno = errno;
        ::close(fd);
        if (ok) return aside;
        ::unlink(aside.c_str());
        error = std::strerror(writeErrno);
        return std::nullopt;
    }
    error = "no free name";
    return std::nullopt;
}

}  // namespace engine

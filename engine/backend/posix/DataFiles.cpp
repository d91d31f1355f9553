/*
 * Turns plain file names into paths in the persistent data folder and reads, writes, deletes or
 * sets aside the files there. Saves go through the shared BackgroundFileWriter, so the disk may
 * lag behind the latest save. The size, existence, delete and set-aside calls therefore flush the
 * file first, while ReadDataFile takes waiting contents straight from memory. Reads and background
 * writes use a per-thread cache of paths, which spares building the same path at each call.
 */
#include "engine/platform/DataFiles.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <system_error>
#include <utility>

#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/EnvironmentWatch.h"
#include "engine/platform/FileAside.h"
#include "engine/platform/PersistentData.h"

namespace engine {

namespace {

bool Refused(std::string_view name, std::string& error) {
    // The length 3 makes the zero byte part of the searched set; without it the literal would end
    // there. "save.json" passes, while "../save.json" is refused for its slash.
    const bool escapes = name.empty() || name == "." || name == ".." ||
                         name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos;
    if (escapes) {
        error = fmt::format(
            "refused file name \"{}\": it must be a plain name inside the data "
            "folder",
            name);
    }
    return escapes;
}

}  // namespace

std::optional<std::filesystem::path> DataFilePath(std::string_view name, std::string& error) {
    if (Refused(name, error)) return std::nullopt;
    return PersistentDataPath() / std::filesystem::path(std::string(name));
}

// The pointer belongs to the calling thread's cache. It holds until a later call sees the folder's
// variables change and clears the list or, for a name in the shared slot, until the next call that
// uses that slot.
const std::filesystem::path* KeptDataFilePath(std::string_view name, std::string& error) {
    if (Refused(name, error)) return nullptr;
    // The game saves a handful of files; names past that share one slot built at each call.
    constexpr std::size_t kKept = 32;
    struct Kept {
        EnvironmentWatch watch{kDataFolderVariables};
        std::filesystem::path folder;
        std::deque<std::pair<std::string, std::filesystem::path>> files;  // stable addresses
        std::filesystem::path spare;
    };
    thread_local Kept kept;
    if (kept.watch.Changed()) {
        kept.folder = PersistentDataPath();
        kept.files.clear();
    }
    for (const auto& [each, path] : kept.files) {
        if (each == name) return &path;
    }
    std::filesystem::path path = kept.folder / std::filesystem::path(std::string(name));
    // With 32 names kept, a 33rd overwrites the shared slot and is built again each time, so the
    // list stops growing.
    if (kept.files.size() == kKept) {
        kept.spare = std::move(path);
        return &kept.spare;
    }
    return &kept.files.emplace_back(std::string(name), std::move(path)).second;
}

bool DataFileTooLarge(const std::filesystem::path& file, std::string& error, std::uintmax_t limit) {
    BackgroundFileWriter::Shared().FlushFile(file);
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // A size that cannot be read, as for a missing file, does not count as too large. A file of
    // exactly the limit passes; the shift turns bytes into whole MiB for the message, 16777216
    // giving 16.
    if (ec || size <= limit) return false;
    error = fmt::format("{} bytes, more than the {} MiB a data file may hold", size, limit >> 20);
    return true;
}

bool DataFileExists(std::string_view name) {
    std::string error;
    auto path = DataFilePath(name, error);
    if (!path) return false;
    BackgroundFileWriter::Shared().FlushFile(*path);
    std::error_code ec;
    return std::filesystem::is_regular_file(*path, ec);
}

// Leaves contents empty unless the result is Ok. A missing file has its own result and leaves
// error untouched, so callers can tell a first run from a failure.
FileRead ReadWholeFile(const std::filesystem::path& file, std::string& contents,
                       std::string& error) {
    contents.clear();
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return FileRead::Missing;
        error = fmt::format("cannot open {}: {}", file.string(), std::strerror(errno));
        return FileRead::Failed;
    }
    char buffer[8192];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            contents.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        if (got == 0) break;
        // A signal can interrupt the read before any byte arrives; that is no failure, so it tries
        // again.
        if (errno == EINTR) continue;
        // The message is built before the close, which may change errno.
        error = fmt::format("cannot read {}: {}", file.string(), std::strerror(errno));
        ::close(fd);
        contents.clear();
        return FileRead::Failed;
    }
    ::close(fd);
    return FileRead::Ok;
}

FileRead ReadDataFile(std::string_view name, std::string& contents, std::string& error) {
    const std::filesystem::path* path = KeptDataFilePath(name, error);
    if (!path) return FileRead::Failed;
    // A save still waiting or being written is newer than the file, so it wins, and the caller
    // need not wait for the disk.
    if (BackgroundFileWriter::Shared().PendingContents(*path, contents)) return FileRead::Ok;
    return ReadWholeFile(*path, contents, error);
}

bool WriteDataFile(std::string_view name, std::string_view contents, std::string& error) {
    auto path = DataFilePath(name, error);
    return path && BackgroundFileWriter::Shared().WriteAndWait(*path, contents, error);
}

// True means only that the write was accepted; its outcome goes to done, at a later
// DeliverOutcomes. The contents are swapped out, so the caller's string comes back empty with
// another buffer. On false, neither the string nor done is used.
bool WriteDataFileInBackground(std::string_view name, std::string& contents,
                               std::function<void(bool, const std::string&)> done,
                               std::string& error) {
    const std::filesystem::path* path = KeptDataFilePath(name, error);
    if (!path) return false;
    BackgroundFileWriter::Shared().Write(*path, contents, std::move(done));
    return true;
}

void PrepareDataFileWrites(std::string_view name) {
    std::string error;
    if (const std::filesystem::path* path = KeptDataFilePath(name, error))
        BackgroundFileWriter::Shared().Prepare(*path);
}

bool DeleteDataFile(std::string_view name, std::string& error) {
    auto path = DataFilePath(name, error);
    if (!path) return false;
    // A write still waiting would bring the file back after the delete.
    BackgroundFileWriter::Shared().FlushFile(*path);
    std::error_code ec;
    // Removing a file that does not exist sets no error, so deleting an absent file succeeds.
    std::filesystem::remove(*path, ec);
    if (ec) {
        error = fmt::format("cannot delete {}: {}", path->string(), ec.message());
        return false;
    }
    return true;
}

std::optional<std::filesystem::path> KeepDataFileAside(std::string_view name, std::string_view tag,
                                                       bool keepOriginal, std::string& error) {
    auto path = DataFilePath(name, error);
    if (!path) return std::nullopt;
    // The newest save must be on disk first, or the file set aside would hold older contents and
    // the waiting write would land afterwards.
    BackgroundFileWriter::Shared().FlushFile(*path);
    return keepOriginal ? CopyFileAside(*path, tag, error) : SetFileAside(*path, tag, error);
}

}  // namespace engine

#include "engine/platform/DataFiles.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/FileAside.h"
#include "engine/platform/PersistentData.h"

namespace engine {

std::optional<std::filesystem::path> DataFilePath(std::string_view name, std::string& error) {
    const bool escapes = name.empty() || name == "." || name == ".." ||
                         name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos;
    if (escapes) {
        error = fmt::format(
            "refused file name \"{}\": it must be a plain name inside the data "
            "folder",
            name);
        return std::nullopt;
    }
    return PersistentDataPath() / std::filesystem::path(std::string(name));
}

bool DataFileTooLarge(const std::filesystem::path& file, std::string& error, std::uintmax_t limit) {
    BackgroundFileWriter::Shared().FlushFile(file);
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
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
        if (errno == EINTR) continue;
        error = fmt::format("cannot read {}: {}", file.string(), std::strerror(errno));
        ::close(fd);
        contents.clear();
        return FileRead::Failed;
    }
    ::close(fd);
    return FileRead::Ok;
}

FileRead ReadDataFile(std::string_view name, std::string& contents, std::string& error) {
    auto path = DataFilePath(name, error);
    if (!path) return FileRead::Failed;
    if (BackgroundFileWriter::Shared().PendingContents(*path, contents)) return FileRead::Ok;
    return ReadWholeFile(*path, contents, error);
}

bool WriteDataFile(std::string_view name, std::string_view contents, std::string& error) {
    auto path = DataFilePath(name, error);
    return path && BackgroundFileWriter::Shared().WriteAndWait(*path, contents, error);
}

bool WriteDataFileInBackground(std::string_view name, std::string& contents,
                               std::function<void(bool, const std::string&)> done,
                               std::string& error) {
    auto path = DataFilePath(name, error);
    if (!path) return false;
    BackgroundFileWriter::Shared().Write(*path, contents, std::move(done));
    return true;
}

bool DeleteDataFile(std::string_view name, std::string& error) {
    auto path = DataFilePath(name, error);
    if (!path) return false;
    // A write still waiting would bring the file back after the delete.
    BackgroundFileWriter::Shared().FlushFile(*path);
    std::error_code ec;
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
    BackgroundFileWriter::Shared().FlushFile(*path);
    return keepOriginal ? CopyFileAside(*path, tag, error) : SetFileAside(*path, tag, error);
}

}  // namespace engine

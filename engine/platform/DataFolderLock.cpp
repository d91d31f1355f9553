/*
 * Locks the folder first and looks for leftover temporaries only while it holds the lock, which
 * then moves into the returned object.
 */
#include "engine/platform/DataFolderLock.h"

#include <fmt/format.h>

#include <system_error>
#include <vector>

#include "engine/platform/AtomicFile.h"

namespace engine {

std::optional<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& folder,
                                                   std::string& error) {
    bool held = false;
    std::string why;
    auto lock = FileLock::TryAcquire(folder / "instance", held, why);
    if (lock) {
        std::error_code ec;
        // Names are gathered before any removal, since a directory_iterator need not cope with
        // entries that vanish while it walks.
        std::vector<std::filesystem::path> written;  // the files temporaries were made for
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            const std::string name = entry.path().filename().string();
            // "a.json.tmp-7" yields "a.json"; a name that begins with the mark has no file part
            // and is skipped.
            if (const auto mark = name.find(".tmp-"); mark != std::string::npos && mark > 0)
                written.push_back(folder / name.substr(0, mark));
        }
        for (const auto& file : written)
            RemoveLeftoverTemporaries(file);
        return DataFolderLock(std::move(*lock));
    }
    error = held
                ? fmt::format("Skidway is already running with the data folder {}", folder.string())
                : fmt::format("Skidway cannot lock its data folder {}: {}", folder.string(), why);
    return std::nullopt;
}

}  // namespace engine

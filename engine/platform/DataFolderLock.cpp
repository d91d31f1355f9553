#include "engine/platform/DataFolderLock.h"

#include <fmt/format.h>

namespace engine {

std::optional<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& folder,
                                                   std::string& error) {
    bool held = false;
    std::string why;
    auto lock = FileLock::TryAcquire(folder / "instance", held, why);
    if (lock) return DataFolderLock(std::move(*lock));
    error = held
                ? fmt::format("Skidway is already running with the data folder {}", folder.string())
                : fmt::format("Skidway cannot lock its data folder {}: {}", folder.string(), why);
    return std::nullopt;
}

}  // namespace engine

/*
 * Picks the data folder, the environment's choice before the platform's, and creates it before
 * handing out the path, logging a warning if that fails.
 */
#include "engine/platform/PersistentData.h"

#include <fmt/format.h>

#include <cstdlib>
#include <system_error>

#include "engine/platform/Log.h"
#include "engine/platform/PlatformBackend.h"

namespace engine {

namespace {

std::filesystem::path ResolveFolder() {
    if (const char* dir = std::getenv("SKIDWAY_DATA_DIR"); dir && *dir) return dir;
    return platform::DefaultDataFolder();
}

}  // namespace

std::filesystem::path PersistentDataPath() {
    std::filesystem::path folder = ResolveFolder();
    std::error_code error;
    // A folder that already exists is no error, so repeated calls stay quiet.
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Warning(fmt::format("Could not create the data folder {}: {}", folder.string(),
                                 error.message()));
    }
    return folder;
}

}  // namespace engine

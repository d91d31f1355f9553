#include "engine/platform/PersistentData.h"

#include <fmt/format.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/platform/Log.h"

namespace engine {

namespace {

const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

std::filesystem::path HomeFolder() {
    if (const char* home = NonEmptyEnv("HOME")) return home;
    // Services and some shells start without HOME; the account database still knows it.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir) {
        return entry->pw_dir;
    }
    return std::filesystem::current_path();
}

std::filesystem::path ResolveFolder() {
    if (const char* dir = NonEmptyEnv("SKIDWAY_DATA_DIR")) return dir;
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"))
        return std::filesystem::path(xdg) / "skidway";
    return HomeFolder() / ".local" / "share" / "skidway";
}

}  // namespace

std::filesystem::path PersistentDataPath() {
    std::filesystem::path folder = ResolveFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Warning(fmt::format("Could not create the data folder {}: {}", folder.string(),
                                 error.message()));
    }
    return folder;
}

}  // namespace engine

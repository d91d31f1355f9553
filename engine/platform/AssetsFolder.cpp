/*
 * Resolves the asset root, environment first and platform second, and derives asset folders from
 * an executable's location.
 */
#include "engine/platform/AssetsFolder.h"

#include <cstdlib>
#include <system_error>

#include "engine/platform/PlatformBackend.h"

// Where an installed game keeps its assets, relative to the folder of its executable.
#ifndef SKIDWAY_INSTALLED_ASSETS
#define SKIDWAY_INSTALLED_ASSETS "../share/skidway/assets"
#endif

namespace engine {

namespace fs = std::filesystem;

fs::path AssetsFolder::Root() {
    if (const char* dir = std::getenv("SKIDWAY_ASSETS_DIR"); dir && *dir) return fs::path(dir);
    // Computed once, on the first call that finds the variable unset or empty; the variable is
    // reread every time.
    static const fs::path platformRoot = platform::DefaultAssetsRoot();
    return platformRoot;
}

fs::path AssetsFolder::Beside(const fs::path& executableFolder) {
    // Folds the ".." by text alone: with the default macro, /usr/bin gives
    // /usr/share/skidway/assets.
    const fs::path installed = (executableFolder / SKIDWAY_INSTALLED_ASSETS).lexically_normal();
    std::error_code ec;
    // With ec, a failed lookup counts as not installed instead of throwing.
    if (fs::is_directory(installed, ec)) return installed;
    return executableFolder / "assets";
}

fs::path AssetsFolder::ExecutableFolder() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec) : self.parent_path();
}

}  // namespace engine

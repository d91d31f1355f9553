// AssetsFolder: where the game's assets are. $SKIDWAY_ASSETS_DIR when set and not empty, else
// the platform's: on the desktop found from the folder of the running executable
// (`../share/skidway/assets` where the game is installed by cmake --install, else `assets`
// beside it: the build folder links the source tree's); on Android the root of the APK's assets.
//
//   auto scene = engine::AssetsFolder::Root() / "scenes" / "Game.json";
#pragma once

#include <filesystem>

namespace engine {

class AssetsFolder {
public:
    static std::filesystem::path Root();
    // The asset folder of an executable in `executableFolder` (no environment consulted).
    static std::filesystem::path Beside(const std::filesystem::path& executableFolder);
    // The folder of the running executable (the working folder where that cannot be read).
    static std::filesystem::path ExecutableFolder();
};

}  // namespace engine

// The persistent data folder: where the program keeps files that outlive a launch.
//
//   std::filesystem::path file = engine::PersistentDataPath() / "save.json";
//
// The folder is $SKIDWAY_DATA_DIR when that is set and not empty, else the platform's own
// (PlatformBackend.h): on desktop $XDG_DATA_HOME/skidway, else $HOME/.local/share/skidway; on
// Android the app's internal storage. The environment is read on every call (a test or a
// backend may set SKIDWAY_DATA_DIR at run time), and the folder is created with its parents
// when missing.
#pragma once

#include <filesystem>

namespace engine {

// The environment the folder is resolved from (an EnvironmentWatch of these tells when a path
// built from the folder must be built again).
inline constexpr const char* kDataFolderVariables[] = {"SKIDWAY_DATA_DIR", "XDG_DATA_HOME", "HOME"};

// Never fails: when the folder cannot be created a warning is logged and the path is still
// returned, so the write that follows reports its own failure.
std::filesystem::path PersistentDataPath();

}  // namespace engine

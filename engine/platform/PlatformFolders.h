// PlatformFolders: what each platform backend provides for the portable platform code; the
// build compiles one implementation (engine/backend/posix on desktop, engine/backend/android
// on Android).
//
//   std::filesystem::path folder = engine::platform::DefaultDataFolder();
#pragma once

#include <filesystem>

namespace engine::platform {

// The platform's own folder for files that outlive a launch, before any override
// (SKIDWAY_DATA_DIR is applied by PersistentDataPath). Not created here.
std::filesystem::path DefaultDataFolder();

}  // namespace engine::platform

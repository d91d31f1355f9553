// PlatformBackend: what each platform backend provides to the portable platform code. The build
// compiles one implementation of each: engine/backend/posix (Desktop*.cpp) on desktop,
// engine/backend/android on Android.
//
//   std::filesystem::path folder = engine::platform::DefaultDataFolder();
#pragma once

#include <filesystem>
#include <string>

namespace engine::platform {

// The platform's own folder for files that outlive a launch, before any override
// (SKIDWAY_DATA_DIR is applied by PersistentDataPath). Not created here.
std::filesystem::path DefaultDataFolder();

// The platform's stable name for this device (Linux: the machine id; Android: ANDROID_ID), or
// empty when it has none; DeviceUniqueIdentifier falls back to an identifier of its own.
std::string PlatformDeviceId();

}  // namespace engine::platform

// PlatformBackend: what each platform backend provides to the portable platform code. The build
// compiles one implementation of each: engine/backend/posix (Desktop*.cpp and the SQLite
// leaderboard) on desktop, engine/backend/android on Android; the POSIX files, locks, sockets
// and the file-system asset reader are built for both.
//
//   std::filesystem::path folder = engine::platform::DefaultDataFolder();
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Screen.h"

namespace engine {
enum class LogLevel;
class AnalyticsService;
class AssetReader;
class LeaderboardService;
class LocalNotifications;
}  // namespace engine

namespace engine::platform {

// Where the log's lines are read: stderr on desktop, logcat on Android.
void WriteLogLine(LogLevel level, std::string_view message);

// The platform's own folder for files that outlive a launch, before any override
// (SKIDWAY_DATA_DIR is applied by PersistentDataPath). Not created here.
std::filesystem::path DefaultDataFolder();

// The platform's stable name for this device (Linux: the machine id; Android: ANDROID_ID), or
// empty when it has none; DeviceUniqueIdentifier falls back to an identifier of its own.
std::string PlatformDeviceId();

// The asset root when $SKIDWAY_ASSETS_DIR does not name one (desktop: found from the
// executable's folder; Android: empty, the root of the APK's assets).
std::filesystem::path DefaultAssetsRoot();

// The names of the files directly in the asset folder `folder` (relative to `root`) ending in
// `extension`, sorted: the file system on desktop, the APK's assets on Android (where the root
// is the package's and `root` is empty).
bool ListAssetFolder(const std::filesystem::path& root, std::string_view folder,
                     std::string_view extension, std::vector<std::string>& names,
                     std::string& error);

// The screen's edges the game should keep clear (Screen::SafeArea): Android's window insets,
// none on desktop.
ScreenInsets SafeAreaInsets();

// Hands a checked link to the system's handler (engine/platform/LinkOpener.h).
bool OpenLinkOnPlatform(const std::string& address, std::string& error);

// The services a platform opens on first use (their Shared() calls these).
std::unique_ptr<LocalNotifications> MakeNotificationService();
std::unique_ptr<AnalyticsService> MakeAnalyticsService();
std::unique_ptr<LeaderboardService> MakeLeaderboardService();
std::unique_ptr<AssetReader> MakeAssetReader();

}  // namespace engine::platform

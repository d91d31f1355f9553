// skidway: the game's executable. Opens a window (SDL2 + OpenGL ES 3) and plays; without a
// display, or built without the window, it says so and runs headless. See --help.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/ModeOptions.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Leaderboard.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/ScratchDataFolder.h"
#if SKIDWAY_WINDOW_MODULE
#include "app/ProgramStart.h"
#include "app/WindowModule.h"
#elif SKIDWAY_WINDOW
#include "app/window/WindowedRun.h"
#include "engine/backend/sdl/SdlAssetReader.h"
#include "engine/platform/AssetReader.h"
#endif

int main(int argc, char** argv) {
#if SKIDWAY_WINDOW && !SKIDWAY_WINDOW_MODULE
    // Assets through SDL_RWops, which on Android reach into the APK (the desktop reads its
    // asset folder, with or without the window).
    engine::AssetReader::SetShared(std::make_unique<engine::sdl::SdlAssetReader>());
#endif
    AppOptions options;
    if (std::optional<int> exitCode = ParseCommandLine(argc, argv, options)) return *exitCode;
#if SKIDWAY_WINDOW_MODULE
    // The window's X11 input method would read the locale's table of thousands of compose
    // sequences (about 10 ms of the launch) for text the game never takes. A table the player
    // named is kept. Set before any thread starts, as setenv must be.
    if (!options.headless) ::setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
    // Machine play starts from the player's data and writes none of it back; play (and
    // --autoplay, which stands in for a player) owns the data folder until it exits.
    std::string why;
    const bool machinePlay = PlaysOnScratchData(options);
    std::optional<engine::ScratchDataFolder> scratch =
        machinePlay ? engine::ScratchDataFolder::Start(why) : std::nullopt;
    std::optional<engine::DataFolderLock> folderLock =
        machinePlay ? std::nullopt
                    : engine::DataFolderLock::Take(engine::PersistentDataPath(), why);
    if (!scratch && !folderLock) {
        std::fputs(("skidway: " + why + "\n").c_str(), stderr);
        return 1;
    }
    // The shared services close before the folder lock and the scratch copy go, and before the
    // log's line buffers do: the board's worker runs its last requests as it closes, writes to
    // the folder and logs their answers.
    struct SharedServices {
        ~SharedServices() {
            engine::LeaderboardService::SetShared(nullptr);
            engine::AnalyticsService::SetShared(nullptr);
            engine::LocalNotifications::SetShared(nullptr);
        }
    } sharedServices;
    if (const int code = RunModes(options); code >= 0) return code;

    // The windowed run opens the audio device once its first frame is on screen (opening it
    // can take a tenth of a second, and the music fades in from silence). Closed after the
    // scene is gone.
    struct AudioDevice {
        ~AudioDevice() { engine::AudioSystem::SetBackend(nullptr); }
    } audioDevice;

    GameApp app(options);
    if (!app.failure().empty()) {
        std::fputs((app.failure() + "\n").c_str(), stderr);
        return 1;
    }
    if (options.headless) return app.RunHeadless();
#if SKIDWAY_WINDOW_MODULE
    MarkSceneBuilt();
    if (const WindowedRunEntry run = LoadWindowedRun(why)) return run(app, options);
    std::fputs(
        ("The window cannot be loaded (" + why + "): running headless (see --help)\n").c_str(),
        stderr);
    return app.RunHeadless();
#elif SKIDWAY_WINDOW
    return RunWindowed(app, options);
#else
    std::fputs("Built without a window: running headless (see --help)\n", stderr);
    return app.RunHeadless();
#endif
}

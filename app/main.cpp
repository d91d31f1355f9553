// skidway: the game's executable. Opens a window (SDL2 + OpenGL ES 3) and plays; without a
// display, or built without the window, it says so and runs headless. See --help.
#include <cstdio>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#if SKIDWAY_WINDOW
#include "app/window/WindowedRun.h"
#endif

int main(int argc, char** argv) {
    AppOptions options;
    if (std::optional<int> exitCode = ParseCommandLine(argc, argv, options)) return *exitCode;

    GameApp app(options);
    if (options.headless) return app.RunHeadless();
#if SKIDWAY_WINDOW
    return RunWindowed(app, options);
#else
    std::puts("Built without a window: running headless (see --help)");
    std::fflush(stdout);
    return app.RunHeadless();
#endif
}

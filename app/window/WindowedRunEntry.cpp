// The window module's entry (app/WindowModule.h), looked up by name once the module is loaded.
#include "app/window/WindowedRun.h"

extern "C" __attribute__((visibility("default"))) int skidway_run_windowed(
    GameApp& app, const AppOptions& options) {
    return RunWindowed(app, options);
}

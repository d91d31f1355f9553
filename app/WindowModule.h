// WindowModule: the windowed run (app/window, engine/backend/sdl) as a module of its own on the
// desktop, loaded only when a window is to open, so that a headless run maps none of SDL, GL
// or the sound and display libraries they bring (most of a headless start-up was the dynamic
// loader binding them). The module finds the game's code in the executable, which exports it.
// Android links the windowed run into its one library and never loads this.
//
//   if (auto run = LoadWindowedRun(why)) return run(app, options);
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameApp.h"

// The module's entry: RunWindowed (app/window/WindowedRun.h).
using WindowedRunEntry = int (*)(GameApp& app, const AppOptions& options);
inline constexpr const char* kWindowedRunSymbol = "skidway_run_windowed";
inline constexpr const char* kWindowModuleFile = "libskidway-window.so";

// Where the module is looked for, in order: beside the executable (the build folder), then
// where an install puts it.
std::vector<std::filesystem::path> WindowModulePlaces();

// Loads the module and returns its entry, or nullptr with the loader's reason in `why`. The
// module stays loaded until the process exits.
WindowedRunEntry LoadWindowedRun(std::string& why);

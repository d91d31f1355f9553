// WindowedRun: the game in its window (engine/backend/sdl): the renderers, the frame loop paced
// to the display, the final screenshot. Falls back to a headless run without a display or GL.
#pragma once

#include "app/GameApp.h"

// The program's exit status: 0, or 1 when a requested screenshot could not be written.
int RunWindowed(GameApp& app, const AppOptions& options);

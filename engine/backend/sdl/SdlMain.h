// SdlMain.h: forced into app/main.cpp on Android (see CMakeLists.txt), where SDL's activity
// starts the game through SDL_main: SDL_main.h renames main() and gives it C linkage.
#pragma once

#include <SDL_main.h>

// ProgramStart: the moment the executable began (its static initialisation), the origin of the
// start-up times the game logs. Kept in the executable, so code it loads later (the window
// module) measures from the launch and not from its own loading.
#pragma once

#include <chrono>

std::chrono::steady_clock::time_point ProgramStart();
// Milliseconds since ProgramStart().
double MsSinceProgramStart();

// The moment the game's scene was ready, in ms since the start, for the start-up line: taken
// before the window's module is loaded, so that its loading counts as the window's.
void MarkSceneBuilt();
double SceneBuiltMs();  // MsSinceProgramStart() at the mark, or now when nothing marked it

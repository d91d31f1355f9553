/*
 * Measures start-up times from a clock reading taken while this unit's statics are initialised. A
 * negative scene mark means none was made, and SceneBuiltMs() then answers with the time elapsed
 * so far.
 */
#include "app/ProgramStart.h"

namespace {

const std::chrono::steady_clock::time_point g_programStart = std::chrono::steady_clock::now();
double g_sceneBuiltMs = -1.0;

}  // namespace

std::chrono::steady_clock::time_point ProgramStart() {
    return g_programStart;
}

double MsSinceProgramStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                     g_programStart)
        .count();
}

void MarkSceneBuilt() {
    g_sceneBuiltMs = MsSinceProgramStart();
}

double SceneBuiltMs() {
    return g_sceneBuiltMs >= 0.0 ? g_sceneBuiltMs : MsSinceProgramStart();
}

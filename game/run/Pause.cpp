/*
 * Writes the global time scale directly, so a pause from any instance affects everything that runs
 * on scaled time.
 */
#include "game/run/Pause.h"

#include "engine/reflect/FieldVisitor.h"
#include "engine/time/Time.h"

void Pause::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "pauseOnStart", pauseOnStart);
}

void Pause::OnFirstFrame() {
    if (pauseOnStart) PauseGame();
}

void Pause::PauseGame() {
    engine::Time::SetTimeScale(0.0f);
}

void Pause::ResumeGame() {
    engine::Time::SetTimeScale(1.0f);
}

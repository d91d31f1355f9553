/*
 * Switches its own object on and off from run events. The subscriptions are made once and last
 * until destruction, because hiding deactivates the object and it must still hear the event that
 * shows it.
 */
#include "game/presentation/BetweenRunsOnly.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "game/run/GameManager.h"

void BetweenRunsOnly::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "beat", beat);
    engine::Visit(v, "endScreen", endScreen);
}

void BetweenRunsOnly::OnCreate() {
    subscriptions.Add<&BetweenRunsOnly::Hide>(GameManager::OnGamePlay, this);
    if (!beat) subscriptions.Add<&BetweenRunsOnly::Show>(GameManager::OnGameEnd, this);
    if (beat) subscriptions.Add(beat->onBeatOver.Listeners(), [this] { Hide(); });
    if (endScreen) subscriptions.Add(endScreen->onGameStart.Listeners(), [this] { Show(); });
}

/*
 * Passes the run's static events on to the two bound events while the component is enabled.
 */
#include "game/presentation/EndScreenBehaviour.h"

#include "engine/reflect/FieldVisitor.h"
#include "game/run/GameManager.h"

void EndScreenBehaviour::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "onGameStart", onGameStart);
    engine::Visit(v, "onGameEnd", onGameEnd);
}

void EndScreenBehaviour::OnEnable() {
    subscriptions.Add<&EndScreenBehaviour::HandleGameStart>(GameManager::OnGameStart, this);
    // Start and reset share one handler, so listeners of onGameStart cannot tell them apart.
    subscriptions.Add<&EndScreenBehaviour::HandleGameStart>(GameManager::OnGameReset, this);
    subscriptions.Add<&EndScreenBehaviour::HandleGameEnd>(GameManager::OnGameEnd, this);
}

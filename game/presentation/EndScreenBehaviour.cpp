#include "game/presentation/EndScreenBehaviour.h"

#include "engine/reflect/FieldVisitor.h"
#include "game/run/GameManager.h"

void EndScreenBehaviour::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "onGameStart", onGameStart);
    engine::Visit(v, "onGameEnd", onGameEnd);
}

void EndScreenBehaviour::OnEnable() {
    GameManager::OnGameStart.Subscribe<&EndScreenBehaviour::HandleGameStart>(this);
    GameManager::OnGameReset.Subscribe<&EndScreenBehaviour::HandleGameStart>(this);
    GameManager::OnGameEnd.Subscribe<&EndScreenBehaviour::HandleGameEnd>(this);
}

void EndScreenBehaviour::OnDisable() {
    GameManager::OnGameStart.Unsubscribe<&EndScreenBehaviour::HandleGameStart>(this);
    GameManager::OnGameReset.Unsubscribe<&EndScreenBehaviour::HandleGameStart>(this);
    GameManager::OnGameEnd.Unsubscribe<&EndScreenBehaviour::HandleGameEnd>(this);
}

/*
 * Logs each run moment and then raises its static event at once, without checking the order in
 * which the operations are called.
 */
#include "game/run/GameManager.h"

#include "engine/core/Singleton.h"
#include "engine/platform/Log.h"
#include "engine/reflect/FieldVisitor.h"

void GameManager::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "gameReady", gameReady);
}

void GameManager::OnCreate() {
    engine::ClaimInstance(Instance, *this, engine::Duplicate::DestroysItsObject);
}

void GameManager::OnFirstFrame() {
    // Listeners must have subscribed before this object's first frame to hear this start event.
    StartGame();
}

void GameManager::StartGame() {
    engine::Log::Info("Game Start");
    OnGameStart.Raise();
}

void GameManager::PlayGame() {
    engine::Log::Info("PlayGame");
    OnGamePlay.Raise();
}

void GameManager::EndGame() {
    engine::Log::Info("game ended");
    OnGameEnd.Raise();
}

void GameManager::ResetGame() {
    engine::Log::Info("Game Reset");
    OnGameReset.Raise();
}

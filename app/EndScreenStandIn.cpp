/*
 * Each game end starts a coroutine that waits countSeconds, settles the high score and announces
 * the count as finished.
 */
#include "app/EndScreenStandIn.h"

#include "game/presentation/ScoreTickerBehaviour.h"
#include "game/run/GameManager.h"
#include "game/score/ScoreTracker.h"

void EndScreenStandIn::OnEnable() {
    GameManager::OnGameEnd.Subscribe<&EndScreenStandIn::RunEnded>(this);
}

void EndScreenStandIn::OnDisable() {
    GameManager::OnGameEnd.Unsubscribe<&EndScreenStandIn::RunEnded>(this);
}

void EndScreenStandIn::RunEnded() {
    StartRoutine(FinishCount());
}

engine::Routine EndScreenStandIn::FinishCount() {
    co_await engine::Seconds{countSeconds};
    // Settled before the event goes out, so its listeners run after the high score is final.
    if (ScoreTracker::Instance) ScoreTracker::Instance->SetHighScore();
    ScoreTickerBehaviour::OnTickerFinished.Raise();
}

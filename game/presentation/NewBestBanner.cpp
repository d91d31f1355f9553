/*
 * Toggles its own object from three static events; the subscriptions last from creation to
 * destruction, so hiding the object does not cut off the event that shows it again.
 */
#include "game/presentation/NewBestBanner.h"

#include "game/presentation/ScoreTickerBehaviour.h"
#include "game/run/GameManager.h"

void NewBestBanner::OnCreate() {
    Hide();
    ScoreTickerBehaviour::OnNewHighScore.Subscribe<&NewBestBanner::Show>(this);
    GameManager::OnGamePlay.Subscribe<&NewBestBanner::Hide>(this);
    GameManager::OnGameReset.Subscribe<&NewBestBanner::Hide>(this);
}

void NewBestBanner::OnDestroy() {
    // The events are static and were given this pointer, so each must drop it before the object
    // goes.
    ScoreTickerBehaviour::OnNewHighScore.Unsubscribe<&NewBestBanner::Show>(this);
    GameManager::OnGamePlay.Unsubscribe<&NewBestBanner::Hide>(this);
    GameManager::OnGameReset.Unsubscribe<&NewBestBanner::Hide>(this);
}

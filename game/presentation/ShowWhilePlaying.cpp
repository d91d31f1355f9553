/*
 * Shows the object on play and hides it at creation and on reset, staying subscribed until
 * destruction because Hide deactivates this very object.
 */
#include "game/presentation/ShowWhilePlaying.h"

#include "game/run/GameManager.h"

void ShowWhilePlaying::OnCreate() {
    Hide();
    GameManager::OnGamePlay.Subscribe<&ShowWhilePlaying::Show>(this);
    GameManager::OnGameReset.Subscribe<&ShowWhilePlaying::Hide>(this);
}

void ShowWhilePlaying::OnDestroy() {
    GameManager::OnGamePlay.Unsubscribe<&ShowWhilePlaying::Show>(this);
    GameManager::OnGameReset.Unsubscribe<&ShowWhilePlaying::Hide>(this);
}

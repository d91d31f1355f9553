/*
 * A run's start shows the object, a reset hides it, and a crash hides it only when hideAtCrash is
 * set. Subscriptions span creation to destruction, because tying them to enable and disable would
 * lose the event that shows a hidden object.
 */
#include "game/presentation/ShowWhilePlaying.h"

#include "engine/reflect/FieldVisitor.h"
#include "game/run/GameManager.h"

void ShowWhilePlaying::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "hideAtCrash", hideAtCrash);
}

void ShowWhilePlaying::OnCreate() {
    Hide();
    GameManager::OnGamePlay.Subscribe<&ShowWhilePlaying::Show>(this);
    GameManager::OnGameEnd.Subscribe<&ShowWhilePlaying::Crashed>(this);
    GameManager::OnGameReset.Subscribe<&ShowWhilePlaying::Hide>(this);
}

void ShowWhilePlaying::OnDestroy() {
    GameManager::OnGamePlay.Unsubscribe<&ShowWhilePlaying::Show>(this);
    GameManager::OnGameEnd.Unsubscribe<&ShowWhilePlaying::Crashed>(this);
    GameManager::OnGameReset.Unsubscribe<&ShowWhilePlaying::Hide>(this);
}

/*
 * Maps GameManager's play and reset events to mirrored pairs of timeline and camera changes, with
 * handlers that live as long as the component is enabled.
 */
#include "game/presentation/TransitionBehaviour.h"

#include "engine/reflect/FieldVisitor.h"
#include "game/run/GameManager.h"

void TransitionBehaviour::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "startToDriving", startToDriving);
    engine::Visit(v, "drivingToStart", drivingToStart);
    engine::Visit(v, "startCamera", startCamera);
    engine::Visit(v, "drivingCamera", drivingCamera);
}

void TransitionBehaviour::OnEnable() {
    subscriptions.Add<&TransitionBehaviour::OnGamePlayHandler>(GameManager::OnGamePlay, this);
    subscriptions.Add<&TransitionBehaviour::OnGameResetHandler>(GameManager::OnGameReset, this);
}

void TransitionBehaviour::OnGamePlayHandler() {
    // Each reference is checked on its own, so a missing timeline still lets the cameras switch.
    if (startToDriving) startToDriving->Play();
    if (startCamera) startCamera->priority = 0;
    if (drivingCamera) drivingCamera->priority = 10;
}

void TransitionBehaviour::OnGameResetHandler() {
    if (drivingToStart) drivingToStart->Play();
    // The priorities are absolute, 10 against 0, so a repeated reset leaves the same result. Both
    // handlers must keep opposite values, or the two cameras would tie.
    if (startCamera) startCamera->priority = 10;
    if (drivingCamera) drivingCamera->priority = 0;
}

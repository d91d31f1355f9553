// TransitionBehaviour: switches the camera rig between the start view and the driving view.
// A run's start plays startToDriving and gives the driving camera the higher priority; a
// reset plays drivingToStart and gives the start camera the higher priority.
#pragma once

#include "engine/core/Scene.h"
#include "engine/events/Subscriptions.h"
#include "engine/render/CameraRig.h"
#include "engine/render/TimelinePlayer.h"

class TransitionBehaviour : public engine::Component {
    ENGINE_COMPONENT(TransitionBehaviour)
public:
    engine::Ref<engine::TimelinePlayer> startToDriving;
    engine::Ref<engine::TimelinePlayer> drivingToStart;
    engine::Ref<engine::VirtualCamera> startCamera;
    engine::Ref<engine::VirtualCamera> drivingCamera;

    void OnGamePlayHandler();
    void OnGameResetHandler();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;

private:
    engine::Subscriptions subscriptions{*this};  // cleared on disable and destroy
};

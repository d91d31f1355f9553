// EndScreenBehaviour: turns the run events into designer-bound events, so the scene opens and
// closes the end screen and starts the count: onGameStart on scene start and on every reset,
// onGameEnd on a crash.
#pragma once

#include "engine/core/Scene.h"
#include "engine/events/BoundEvent.h"
#include "engine/events/Subscriptions.h"

class EndScreenBehaviour : public engine::Component {
    ENGINE_COMPONENT(EndScreenBehaviour)
public:
    engine::BoundEvent<> onGameStart;
    engine::BoundEvent<> onGameEnd;

    engine::BoundEvent<>& OnGameStart() { return onGameStart; }
    engine::BoundEvent<>& OnGameEnd() { return onGameEnd; }

    void HandleGameStart() { onGameStart.Invoke(); }
    void HandleGameEnd() { onGameEnd.Invoke(); }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;

private:
    engine::Subscriptions subscriptions{*this};  // cleared on disable and destroy
};

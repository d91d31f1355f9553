// EventLog: writes the run's moments that the game itself does not log to the console (score
// goals, the score a run ended with, new high scores, pick-ups and hits), so a headless run
// tells its story.
//
//   scene.CreateObject("Event Log").AddComponent<EventLog>();
#pragma once

#include "engine/core/Scene.h"
#include "engine/events/Subscriptions.h"

class Collectable;
class EffectObject;
class Obstacle;

class EventLog : public engine::Component {
    ENGINE_COMPONENT(EventLog)
public:
    void ScoreReached();
    void HighScore(float score);
    void RunEnded();
    void Coin(Collectable& coin);
    void Hit(Obstacle& obstacle);
    void Surface(EffectObject& patch);

protected:
    void OnEnable() override;

private:
    engine::Subscriptions subscriptions{*this};  // cleared on disable and destroy
};

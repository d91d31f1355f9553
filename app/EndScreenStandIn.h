// EndScreenStandIn: stands in for the end screen's score count until the interface is in the
// scene. After a crash it waits as long as a short count would, settles the high score
// (ScoreTracker::SetHighScore, which the count calls at its end) and raises
// ScoreTickerBehaviour::OnTickerFinished, so the next press asks for a new run. Take it out of
// the scene when the real end screen (EndScreenBehaviour with its ScoreTickerBehaviour) goes in,
// or the count's events come twice.
//
//   scene.CreateObject("End Screen").AddComponent<EndScreenStandIn>();
#pragma once

#include "engine/core/Scene.h"

class EndScreenStandIn : public engine::Component {
    ENGINE_COMPONENT(EndScreenStandIn)
public:
    float countSeconds = 1.5f;

    void RunEnded();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine FinishCount();
};

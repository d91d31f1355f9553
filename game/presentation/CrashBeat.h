// CrashBeat: the moment between a crash and the end screen, so a crash reads as one. Play
// shakes `target` (the main camera, after its rig has placed it) for `seconds` of scaled time,
// dying away, then puts it back and invokes onBeatOver (which opens the end screen and starts
// the count). The camera keeps following the stopped car, so the car stays in view.
//
//   beat.target = &mainCamera;
//   endScreen.onGameEnd.AddCall(&beat, "Play", engine::BoundCall::Argument::None);
//   beat.onBeatOver.AddCall(&ticker, "CountScore", engine::BoundCall::Argument::None);
#pragma once

#include "engine/core/Scene.h"
#include "engine/events/BoundEvent.h"

class CrashBeat : public engine::Component {
    ENGINE_COMPONENT(CrashBeat)
public:
    engine::Ref<engine::SceneObject> target;
    float seconds = 0.6f;
    float shake = 0.3f;  // scene units at the start
    engine::BoundEvent<> onBeatOver;

    void Play();
    bool playing() const { return left_ > 0.0f; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnLateFrame() override;

private:
    float left_ = 0.0f;
    int frame_ = 0;
};

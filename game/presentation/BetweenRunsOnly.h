// BetweenRunsOnly: shows its scene object while no run is being driven (the quest panel): from
// the scene's start and from a crash until the next run starts. With `beat` and `endScreen`
// set it steps aside for the crash and the end screen, whose count and stars sit where it does:
// hidden from the crash (not shown for the beat only to go at its end) until the next run is set
// up.
//
//   {"type": "BetweenRunsOnly", "fields": {"beat": "Interface/Content/End Screen#CrashBeat",
//       "endScreen": "Interface/Content/End Screen#EndScreenBehaviour"}}
#pragma once

#include "engine/core/Component.h"
#include "engine/events/Subscriptions.h"
#include "game/presentation/CrashBeat.h"
#include "game/presentation/EndScreenBehaviour.h"

class BetweenRunsOnly : public engine::Component {
    ENGINE_COMPONENT(BetweenRunsOnly)
public:
    engine::Ref<CrashBeat> beat;
    engine::Ref<EndScreenBehaviour> endScreen;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnCreate() override;

private:
    void Show() { sceneObject().SetActive(true); }
    void Hide() { sceneObject().SetActive(false); }

    engine::Subscriptions subscriptions{*this, engine::Subscriptions::Until::Destroyed};
};

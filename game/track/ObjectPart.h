// ObjectPart: a part that removes its own object 5 seconds (scaled time) after it appears, such
// as the root of a particle burst (a pooled copy goes back to its template, engine::Retire).
//
//   burstTemplate.Root().AddComponent<ObjectPart>();
#pragma once

#include "engine/core/Scene.h"

class ObjectPart : public engine::Component {
    ENGINE_COMPONENT(ObjectPart)
public:
    static constexpr float kLifetimeSeconds = 5.0f;

    engine::Routine Dest();

protected:
    void OnEnable() override { StartRoutine(Dest()); }
};

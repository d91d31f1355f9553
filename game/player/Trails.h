// Trails: the trail object an effect spawns on the car. Its first four children carry trail
// renderers; it emits while more than 5 seconds of its LifeTime remain and removes itself at 0,
// so the drawn trail has 5 seconds to fade (a pooled copy goes back to its template and starts
// afresh when it is taken again).
#pragma once

#include "engine/core/Scene.h"
#include "engine/render/Assets.h"

class Trails : public engine::Component {
    ENGINE_COMPONENT(Trails)
public:
    engine::Ref<engine::Material> trailMaterials;
    float LifeTime = 0.0f;

    void SetMaterials();
    void SetEmitting();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnFirstFrame() override { SetMaterials(); }
    void OnPhysicsStep() override;

private:
    template <class F>
    void ForEachTrail(F&& f);
};

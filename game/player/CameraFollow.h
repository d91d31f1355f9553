// CameraFollow: keeps the camera `distance` behind its target along z. The camera never turns
// and never moves sideways or vertically; it only slides along the track with the car.
#pragma once

#include "engine/core/Scene.h"

class CameraFollow : public engine::Component {
    ENGINE_COMPONENT(CameraFollow)
public:
    engine::Ref<engine::SceneObject> target;
    float distance = 0.0f;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnPhysicsStep() override;
};

// BoundaryCollisionBehaviour: a boundary wall at the track's edge. A contact is only announced,
// with the wall's own object; the car's side of the crash is the hit detector's.
//
//   BoundaryCollisionBehaviour::OnCollisionEvent.Subscribe<&Sounds::OnWall>(this);
#pragma once

#include "engine/core/Scene.h"
#include "engine/events/Event.h"
#include "game/track/ICollission.h"

class BoundaryCollisionBehaviour : public engine::Component, public ICollission {
    ENGINE_COMPONENT(BoundaryCollisionBehaviour)
public:
    using CollisionEvent = void(engine::SceneObject& trackEdgeTransform);
    static inline engine::Event<engine::SceneObject&> OnCollisionEvent;

    void OnCollision() override { OnCollisionEvent.Raise(sceneObject()); }
};

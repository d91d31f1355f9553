/*
 * Slides the camera along z after its target on each physics step.
 */
#include "game/player/CameraFollow.h"

#include "engine/reflect/FieldVisitor.h"

void CameraFollow::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "target", target);
    engine::Visit(v, "distance", distance);
}

void CameraFollow::OnPhysicsStep() {
    // An unset target leaves the camera where it is.
    if (!target) return;
    engine::SceneObject& camera = sceneObject();
    const engine::Vector3 p = camera.Position();
    camera.SetPosition({p.x, p.y, target->Position().z - distance});
}

/*
 * Moves its object along its forward axis each frame and passes a collision on to the obstacle
 * component of whatever it hit.
 */
#include "game/track/TestBoxMoveBehaviour.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/time/Time.h"
#include "game/track/ObstacleCollisionBehaviour.h"

void TestBoxMoveBehaviour::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "speed", speed);
}

void TestBoxMoveBehaviour::OnFrame() {
    engine::SceneObject& o = sceneObject();
    // Scaling by the frame time keeps the pace independent of frame rate: speed 2 over 0.02 s
    // moves 0.04.
    o.Translate(o.Forward() * (speed * engine::Time::DeltaTime()));
}

void TestBoxMoveBehaviour::OnCollisionBegin(const engine::Collision& collision) {
    if (!collision.sceneObject) return;
    if (auto* obstacle = collision.sceneObject->GetComponent<ObstacleCollisionBehaviour>()) {
        obstacle->OnCollision();
    }
}

/*
 * Turns a contact into an announcement and, for a small obstacle, a burst that replaces it.
 * OnCreate prepares what the burst needs, the shared mesh and a claimed copy, and OnCollision
 * raises the event before it starts ParticleSpawner. Both routines end in DestroyObstacle, so the
 * obstacle is still in the scene while they wait.
 */
#include "game/track/ObstacleCollisionBehaviour.h"

#include "engine/reflect/FieldVisitor.h"
#include "engine/render/ParticleEmitter.h"

void ObstacleCollisionBehaviour::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "obstacleComponent", obstacleComponent);
    engine::Visit(v, "obstacleRenderer", obstacleRenderer);
    engine::Visit(v, "numberOfTimesToFlash", numberOfTimesToFlash);
    engine::Visit(v, "flashIntermissionInSeconds", flashIntermissionInSeconds);
    engine::Visit(v, "particleTemplate", particleTemplate);
}

void ObstacleCollisionBehaviour::OnCreate() {
    if (const auto* filter = GetComponent<engine::MeshFilter>()) objectMesh = filter->sharedMesh;
    // The burst's copy is made now, as the section spawns, so the hit allocates nothing.
    if (particleTemplate && obstacleComponent && obstacleComponent->type == ObstacleType::Small)
        burstCopy_ = particleTemplate->ClaimCopy(*scene());
}

void ObstacleCollisionBehaviour::OnCollision() {
    if (!obstacleComponent) return;
    OnCollisionEvent.Raise(*obstacleComponent);
    // A listener can clear the reference or change the type during the event, so both are tested
    // again here.
    if (obstacleComponent && obstacleComponent->type == ObstacleType::Small) {
        StartRoutine(ParticleSpawner());
    }
}

void ObstacleCollisionBehaviour::DestroyObstacle() {
    scene()->Destroy(sceneObject());
}

engine::Routine ObstacleCollisionBehaviour::ParticleSpawner() {
    if (particleTemplate) {
        const engine::Quaternion turn = particleTemplate->Root().localRotation();
        // Without a claimed copy, for example when the type became Small only after OnCreate, the
        // template supplies one now.
        engine::SceneObject& burst =
            burstCopy_.Held() ? *burstCopy_.Take(sceneObject().Position(), turn)
                              : particleTemplate->Take(*scene(), sceneObject().Position(), turn);
        if (burst.ChildCount() > 0) {
            // The burst is made of copies of this obstacle's shape and colour.
            engine::SceneObject& particles = burst.Child(0);
            // Mesh and material are set before Play, so the first particles already have them. An
            // obstacle without a renderer clears the material instead of leaving the copy's
            // previous one.
            if (auto* renderer = particles.GetComponent<engine::ParticleRenderer>()) {
                renderer->mesh = objectMesh;
                const auto* own = GetComponent<engine::MeshRenderer>();
                renderer->material = own ? own->material : engine::Ref<engine::Material>();
            }
            if (auto* emitter = particles.GetComponent<engine::ParticleEmitter>()) emitter->Play();
        }
    }
    co_await engine::EndOfFrame{};
    DestroyObstacle();
}

// The count is widened to 64 bits before doubling, since 2 * flashes overflows 32 bits from 2^30
// up. Each flash takes two waits: 2 flashes at 0.1 seconds last about 0.4 seconds, and the
// obstacle is visible during the last one.
engine::Routine ObstacleCollisionBehaviour::FlashingRoutine(int32_t flashes, float waitTime) {
    // Odd counts show, even counts hide: with 2 flashes, hidden, shown, hidden, shown.
    for (int64_t counter = 2 * static_cast<int64_t>(flashes); counter > 0; --counter) {
        if (obstacleRenderer) obstacleRenderer->SetEnabled(counter % 2 == 1);
        co_await engine::Seconds{waitTime};
    }
    DestroyObstacle();
}

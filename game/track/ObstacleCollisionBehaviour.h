// ObstacleCollisionBehaviour: an obstacle's reaction to the car. Every contact is announced on
// OnCollisionEvent with the obstacle's kind; a small obstacle then bursts into particles drawn
// with its own mesh and material and is gone at the end of the frame. Large obstacles and
// decor stay until their section is removed. A small obstacle claims its burst's copy when it is
// created (as its section spawns), so the hit itself makes no copy.
//
//   ObstacleCollisionBehaviour::OnCollisionEvent.Subscribe<&Sounds::OnObstacle>(this);
//   obstacle.GetComponent<ICollission>()->OnCollision();
#pragma once

#include <cstdint>

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/events/Event.h"
#include "engine/render/Assets.h"
#include "engine/render/MeshComponents.h"
#include "game/track/ICollission.h"
#include "game/track/Obstacle.h"

class ObstacleCollisionBehaviour : public engine::Component, public ICollission {
    ENGINE_COMPONENT(ObstacleCollisionBehaviour)
public:
    using CollisionEvent = void(Obstacle& obstacle);
    static inline engine::Event<Obstacle&> OnCollisionEvent;

    engine::Ref<Obstacle> obstacleComponent;
    engine::Ref<engine::MeshRenderer> obstacleRenderer;
    int32_t numberOfTimesToFlash = 0;
    float flashIntermissionInSeconds = 0.0f;
    engine::Ref<engine::Template> particleTemplate;
    engine::Ref<engine::Mesh> objectMesh;  // the mesh filter's shared mesh, taken on creation

    engine::Ref<Obstacle> ObstacleComponent() const { return obstacleComponent; }
    engine::Ref<engine::MeshRenderer> ObstacleRenderer() const { return obstacleRenderer; }
    int32_t NumberOfTimesToFlash() const { return numberOfTimesToFlash; }
    float FlashIntermissionInSeconds() const { return flashIntermissionInSeconds; }

    void OnCollision() override;
    void DestroyObstacle();

    // Spawns the burst, waits for the end of the frame, then destroys the obstacle.
    engine::Routine ParticleSpawner();
    // Hides and shows the renderer `flashes` times, waiting `waitTime` scaled seconds after
    // each change, then destroys the obstacle (at once for flashes <= 0).
    engine::Routine FlashingRoutine(int32_t flashes, float waitTime);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnCreate() override;

private:
    engine::Template::Claim burstCopy_;  // a small obstacle's burst, made when it is created
};

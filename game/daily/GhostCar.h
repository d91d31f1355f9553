// GhostCar: the player's best attempt of the day driven again beside them: its recorded inputs
// through the car's own driving step (DriveStep) on a body of its own, which has no collider and
// touches nothing. Where the attempt ended it stops and shows `marker` (by its size: a flat object
// is not drawn, and no component is switched, which could grow the scene's lists mid-run). The
// ghost's parts are drawn with the scene's other boxes (no draw of its own); the template "Ghost
// Car" (assets/content/Ghost.json) paints them pale.
//
//   ghost.Play(recording, maxTurnAngle);   // from the next physics step, with the run
//   ghost.Hide();                          // the run is reset
#pragma once

#include <cstdint>

#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "game/daily/GhostRecording.h"

class GhostCar : public engine::Component {
    ENGINE_COMPONENT(GhostCar)
public:
    engine::Ref<engine::RigidBody> rb;
    engine::Ref<engine::SceneObject> marker;  // shown where the attempt ended
    engine::Vector3 markerScale{1.0f};        // its size when shown (flat: hidden)

    void Play(const GhostRecording& recording, int32_t maxTurnAngle);
    void Hide();
    bool Playing() const { return playing_; }
    bool Finished() const { return playing_ && step_ >= recording_.steps; }
    bool MarkerShown() const { return marker && marker->localScale() != engine::Vector3(0.0f); }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnPhysicsStep() override;

private:
    GhostRecording recording_;
    int32_t maxTurnAngle_ = 0;
    int32_t step_ = 0;
    size_t change_ = 0;
    float heading_ = 0;
    bool playing_ = false;
};

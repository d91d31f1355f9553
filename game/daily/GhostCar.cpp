/*
 * Replays a recording one physics step at a time: Play puts the body at the recorded start, each
 * step drives it with the input then in force, and at the end it stops and shows its marker until
 * Hide.
 */
#include "game/daily/GhostCar.h"

#include "engine/reflect/FieldVisitor.h"

void GhostCar::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "rb", rb);
    engine::Visit(v, "marker", marker);
    engine::Visit(v, "markerScale", markerScale);
}

void GhostCar::Play(const GhostRecording& recording, int32_t maxTurnAngle) {
    recording_ = recording;
    maxTurnAngle_ = maxTurnAngle;
    step_ = 0;
    change_ = 0;
    heading_ = recording.startHeading;
    engine::SceneObject& o = sceneObject();
    o.SetLocalScale(engine::Vector3(1.0f));
    o.SetPosition(recording.startPosition);
    o.SetLocalEulerAngles(recording.startEuler);
    if (rb) rb->SetVelocity(recording.startVelocity);
    // Size zero hides the marker left by an earlier replay.
    if (marker) marker->SetLocalScale(engine::Vector3(0.0f));
    playing_ = true;
}

void GhostCar::Hide() {
    playing_ = false;
    if (rb) rb->SetVelocity(engine::Vector3(0.0f));
    sceneObject().SetLocalScale(engine::Vector3(0.0f));
}

void GhostCar::OnPhysicsStep() {
    if (!playing_ || !rb) return;
    if (step_ >= recording_.steps || recording_.changes.empty()) {
        // Where the attempt crashed: the body rests there, marked.
        rb->SetVelocity(engine::Vector3(0.0f));
        if (marker) marker->SetLocalScale(markerScale);
        return;
    }
    const auto& changes = recording_.changes;
    // Moves on to the latest change that is due. With changes at steps 0 and 40, step 39 still
    // drives with the first and step 40 with the second.
    while (change_ + 1 < changes.size() && changes[change_ + 1].step <= step_)
        ++change_;
    DriveStep(sceneObject(), *rb, heading_, maxTurnAngle_, changes[change_].input);
    ++step_;
}

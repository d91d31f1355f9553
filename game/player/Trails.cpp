/*
 * Runs a countdown in physics steps that first stops the child trails and later retires the
 * object. Enabling clears the trails and turns them on again, and all trail access goes through
 * ForEachTrail.
 */
#include "game/player/Trails.h"

#include "engine/core/Template.h"

#include "engine/reflect/FieldVisitor.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"

namespace {
constexpr int kTrailChildren = 4;
constexpr float kFadeSeconds = 5.0f;
}  // namespace

void Trails::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "trailMaterials", trailMaterials);
    engine::Visit(v, "LifeTime", LifeTime);
}

template <class F>
void Trails::ForEachTrail(F&& f) {
    engine::SceneObject& o = sceneObject();
    // Fewer than four children, or children without a trail renderer, are simply passed over.
    for (int i = 0; i < kTrailChildren && i < o.ChildCount(); ++i) {
        if (auto* trail = o.Child(i).GetComponent<engine::TrailRenderer>()) f(*trail);
    }
}

void Trails::SetMaterials() {
    ForEachTrail([this](engine::TrailRenderer& t) { t.material = trailMaterials; });
}

void Trails::OnEnable() {
    // A pooled copy starts a fresh trail.
    ForEachTrail([](engine::TrailRenderer& t) {
        t.Clear();
        t.emitting = true;
    });
}

// Turns emission off, whatever the name suggests.
void Trails::SetEmitting() {
    ForEachTrail([](engine::TrailRenderer& t) { t.emitting = false; });
}

void Trails::OnPhysicsStep() {
    LifeTime -= engine::Time::DeltaTime();
    // With a LifeTime of 12 the trails emit for about 7 seconds; starting at 5 or less, they stop
    // at the first step.
    if (LifeTime <= kFadeSeconds) SetEmitting();
    if (LifeTime <= 0.0f) engine::Retire(sceneObject());
}

/*
 * Throws the child pieces once per enable and then moves them by hand each frame. OnCreate records
 * their local poses, OnEnable restores these and sets velocities in world space, and OnFrame
 * advances them until the end time. The arrays are indexed by child, so the children's order must
 * not change during a burst.
 */
#include "game/presentation/ConfettiBurst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Template.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/time/Time.h"

void ConfettiBurst::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "speed", speed);
    engine::Visit(v, "spreadDegrees", spreadDegrees);
    engine::Visit(v, "gravity", gravity);
    engine::Visit(v, "spinDegrees", spinDegrees);
    engine::Visit(v, "lifetime", lifetime);
}

void ConfettiBurst::OnCreate() {
    engine::SceneObject& o = sceneObject();
    for (int i = 0; i < std::min(o.ChildCount(), kMaxPieces); ++i) {
        startPosition_[static_cast<size_t>(i)] = o.Child(i).localPosition();
        startRotation_[static_cast<size_t>(i)] = o.Child(i).localRotation();
    }
}

void ConfettiBurst::OnEnable() {
    engine::SceneObject& o = sceneObject();
    for (int i = 0; i < std::min(o.ChildCount(), kMaxPieces); ++i) {
        o.Child(i).SetLocalPosition(startPosition_[static_cast<size_t>(i)]);
        o.Child(i).SetLocalRotation(startRotation_[static_cast<size_t>(i)]);
    }
    const engine::Quaternion q = o.Rotation();
    const engine::Vector3 forward = q * engine::kForward, right = q * engine::kRight,
                          up = q * engine::kUp;
    const int n = std::min(o.ChildCount(), kMaxPieces);
    constexpr float kGoldenAngle = 137.5f * std::numbers::pi_v<float> / 180.0f;
    // The offsets lie on a plane one unit ahead, so the tangent turns the half-angle into a
    // radius: 28 degrees gives about 0.53.
    const float spread = std::tan(spreadDegrees * std::numbers::pi_v<float> / 180.0f);
    for (int i = 0; i < n; ++i) {
        // A sunflower pattern fills the cone evenly; speeds vary from 0.75 to 1.25 of `speed`.
        const float radius = spread * std::sqrt((static_cast<float>(i) + 0.5f) / n);
        const float a = kGoldenAngle * static_cast<float>(i);
        const engine::Vector3 dir =
            glm::normalize(forward + radius * (std::cos(a) * right + std::sin(a) * up));
        // The factor 7 modulo n scatters speeds among neighbouring pieces: with n = 10, piece 3
        // gets 21 % 10 = 1, so 0.8 of `speed`.
        velocity_[static_cast<size_t>(i)] =
            dir * speed * (0.75f + 0.5f * static_cast<float>((i * 7) % n) / n);
    }
    // A lifetime of zero or less gives a negative end time, which OnFrame takes as no end.
    endsAt_ = lifetime > 0.0f ? engine::Time::Now() + lifetime : -1.0;
}

void ConfettiBurst::OnFrame() {
    const float dt = engine::Time::DeltaTime();
    engine::SceneObject& o = sceneObject();
    const int n = std::min(o.ChildCount(), kMaxPieces);
    for (int i = 0; i < n; ++i) {
        engine::Vector3& v = velocity_[static_cast<size_t>(i)];
        v.y -= gravity * dt;
        // The clamp stops a piece in a frame longer than two thirds of a second instead of
        // reversing it.
        v *= std::max(0.0f, 1.0f - 1.5f * dt);  // paper drifts rather than drops
        engine::SceneObject& piece = o.Child(i);
        piece.SetPosition(piece.Position() + v * dt);
        piece.Rotate({spinDegrees * dt, spinDegrees * 0.6f * dt, 0.0f});
    }
    if (endsAt_ >= 0.0 && endsAt_ <= engine::Time::Now() + 1e-6) engine::Retire(o);
}

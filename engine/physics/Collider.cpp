#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/FieldVisitor.h"

namespace engine {

RigidBody* Collider::attachedRigidbody() const {
    return sceneObject().GetComponentInParent<RigidBody>();
}

// The reference is to the cached member, so a later refresh changes what it shows.
const WorldShape& Collider::CachedWorldShape() const {
    RefreshWorldShape();
    return shape_;
}

bool Collider::RefreshWorldShape() const {
    const uint64_t stamp = sceneObject().WorldStamp();
    // Both must match: the stamp covers the object's transform, the values cover the collider's
    // own fields.
    if (stamp == shapeStamp_ && SameShapeValues(shapeCenter_, shapeSize_)) return false;
    shape_ = WorldShapeNow();
    bounds_ = AabbOf(shape_);
    shapeStamp_ = stamp;
    ShapeValues(shapeCenter_, shapeSize_);
    return true;
}

namespace {

using detail::SameBits;

// The largest stretch of the linear part of `m` when its columns are perpendicular and of one
// length (a rotation with a uniform scale, mirrored or not), slightly rounded up; else NaN.
float UniformStretch(const Matrix4& m) {
    const Vector3 c0(m[0]), c1(m[1]), c2(m[2]);
    const float l0 = glm::dot(c0, c0), l1 = glm::dot(c1, c1), l2 = glm::dot(c2, c2);
    // Squared lengths are compared relative to the largest, so the test works at any scale.
    // Squares of 4, 4 and 4 give just over 2; 4, 4 and 9 give NaN.
    const float most = std::max({l0, l1, l2});
    constexpr float kTolerance = 1e-6f;
    const bool even = most - std::min({l0, l1, l2}) <= kTolerance * most;
    const bool perpendicular = std::abs(glm::dot(c0, c1)) <= kTolerance * most &&
                               std::abs(glm::dot(c0, c2)) <= kTolerance * most &&
                               std::abs(glm::dot(c1, c2)) <= kTolerance * most;
    // The NaN carries through the reach into BoundTurn, whose finiteness test then refuses the
    // turning box.
    if (!(even && perpendicular && most > 0.0f)) return std::numeric_limits<float>::quiet_NaN();
    return std::sqrt(most) * (1.0f + 1e-5f);
}

}  // namespace

bool Collider::TurningBounds(Aabb& bounds) const {
    return sceneObject().OnlyTurnedSinceCached() && BoundTurn(bounds);
}

bool Collider::BoundTurn(Aabb& bounds) const {
    const SceneObject& o = sceneObject();
    // A quaternion far from unit length would scale as it turns.
    if (!o.localRotation().IsUnit()) return false;
    Turning& t = turning_;
    const uint64_t parentStamp = o.Parent() ? o.Parent()->WorldStamp() : 0;
    if (t.parentStamp != parentStamp || !SameBits(t.scale, o.localScale()) ||
        !SameShapeValues(t.center, t.size)) {
        const float stretch = o.Parent() ? UniformStretch(o.Parent()->WorldMatrix()) : 1.0f;
        t.reach = stretch * LocalReach(o.localScale()) * 1.01f;
        t.parentStamp = parentStamp;
        t.scale = o.localScale();
        ShapeValues(t.center, t.size);
        t.stamp = 0;
    }
    // The same reach about the same origin (the world cache is as it was): the same box.
    const uint64_t stamp = o.CachedStamp();
    if (t.stamp == stamp) {
        bounds = t.bounds;
        return true;
    }
    const float reach = t.reach;
    const Vector3 origin = o.CachedOrigin();
    // Room for the rounding of the shape's own arithmetic at these coordinates.
    const float far = std::max({std::abs(origin.x), std::abs(origin.y), std::abs(origin.z)});
    const float r = reach + (far + reach) * 1e-5f + 1e-6f;
    if (!std::isfinite(r) || !std::isfinite(far)) return false;
    t.bounds = {origin - Vector3(r), origin + Vector3(r)};
    t.stamp = stamp;
    bounds = t.bounds;
    return true;
}

Collider::Entry Collider::EnterSweepAnew(SceneObject::CacheState state, Aabb& bounds) const {
    // BoundTurn may still refuse, for instance under an unevenly scaled parent; a turned object
    // then gets its exact shape like any other.
    if (state == SceneObject::CacheState::Turned && BoundTurn(bounds)) return Entry::Turning;
    const bool rebuilt = RefreshWorldShape();
    bounds = bounds_;
    return rebuilt ? Entry::Rebuilt : Entry::Kept;
}

void Collider::Fields(FieldVisitor& v) {
    Visit(v, "isTrigger", isTrigger);
}

void Collider::OnEnable() {
    PhysicsWorld::Of(*scene()).Add(*this);
}

void Collider::OnDisable() {
    PhysicsWorld::Of(*scene()).Remove(*this);
}

WorldShape BoxCollider::WorldShapeNow() const {
    return MakeWorldBox(sceneObject().WorldMatrix(), center_, size_);
}

float BoxCollider::LocalReach(Vector3 scale) const {
    return glm::length(scale * center_) + glm::length(scale * glm::abs(size_) * 0.5f);
}

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    // A visitor is handed the values themselves (a copy writes them after the visit, from its
    // list), so visiting counts as a write: the next step looks at this collider again.
    Visit(v, "center", center_);
    Visit(v, "size", size_);
    NoteValuesWritten();
}

WorldShape SphereCollider::WorldShapeNow() const {
    return MakeWorldSphere(sceneObject().WorldMatrix(), center_, radius_);
}

float SphereCollider::LocalReach(Vector3 scale) const {
    const Vector3 s = glm::abs(scale);
    return glm::length(scale * center_) + std::abs(radius_) * std::max({s.x, s.y, s.z});
}

void SphereCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    Visit(v, "center", center_);  // counts as a write, as for a box
    Visit(v, "radius", radius_);
    NoteValuesWritten();
}

}  // namespace engine

// Colliders: a box or a sphere given in the object's local space (centre and size or radius),
// solid or a trigger. Each physics step, after the bodies have moved, the scene's physics world
// finds the pairs whose overlap began in that step and calls, on the components of both objects:
//   OnTriggerBegin(other collider)     when at least one of the two is a trigger
//   OnCollisionBegin(collision)        when both are solid and at least one has a rigid body
// Destroyed or inactive objects take part in no contact. There is no collision response.
//
//   auto& box = wall.AddComponent<engine::BoxCollider>();
//   box.SetSize({1, 2, 40});
//   box.isTrigger = false;
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"
#include "engine/physics/Shapes.h"

namespace engine {

class RigidBody;
class SceneObject;

class Collider : public Component {
public:
    bool isTrigger = false;

    // The shape in world space now.
    virtual WorldShape WorldShapeNow() const = 0;
    // The same, with its bounds, kept from the last call while neither the object's world pose
    // nor the collider's own values have changed: a collider that does not move costs a check.
    const WorldShape& CachedWorldShape() const;
    const Aabb& CachedBounds() const { return bounds_; }
    // Brings the cached shape and bounds up to date; true when they were rebuilt.
    bool RefreshWorldShape() const;
    // The shape as of the last refresh.
    const WorldShape& LastWorldShape() const { return shape_; }
    // While its object has only turned since its world pose was cached (a spinning coin), and
    // its parent neither shears nor scales unevenly, bounds the collider by the box around the
    // ball it sweeps when turning, without building its shape: the shape's bounds lie inside.
    // False when that does not hold; then the shape is to be built.
    bool TurningBounds(Aabb& bounds) const;
    // How a collider enters a step's sweep, with the box it enters with.
    enum class Entry : uint8_t {
        Kept,     // its shape and bounds are those of the last refresh
        Rebuilt,  // its shape and bounds were rebuilt now
        Turning,  // only turned: the box is TurningBounds', the shape is not built
    };
    Entry EnterSweep(Aabb& bounds) const;
    // The rigid body on this object or the nearest parent, if any.
    RigidBody* attachedRigidbody() const;

    void Fields(FieldVisitor& v) override;

protected:
    enum class Kind : uint8_t { Box, Sphere };
    explicit Collider(Kind kind) : kind_(kind) { WatchPose(); }
    void OnEnable() override;
    void OnDisable() override;
    virtual void ShapeValues(Vector3& center, Vector3& size) const = 0;
    // How far the shape reaches from the object's origin under the object's local scale.
    virtual float LocalReach(Vector3 scale) const = 0;

private:
    friend class PhysicsWorld;
    // The collider's own values, compared with those the cached shape was built from; by kind
    // rather than virtual, as it runs for every collider in every step.
    bool SameShapeValues(const Vector3& center, const Vector3& size) const;
    // TurningBounds once the object is known to have only turned.
    bool BoundTurn(Aabb& bounds) const;
    // EnterSweep past its inline cases: a rebuild, or a turn that needs its box found again.
    Entry EnterSweepAnew(SceneObject::CacheState state, Aabb& bounds) const;

    // What a step reads of a collider that stayed or turned comes first; the shape last.
    Kind kind_;
    mutable uint64_t shapeStamp_ = 0;
    mutable Vector3 shapeCenter_{0.0f}, shapeSize_{0.0f};
    mutable Aabb bounds_;
    // The reach TurningBounds last found, with what it was found from.
    struct Turning {
        // The bounds last given, with the object's world stamp (its origin) and the reach.
        uint64_t stamp = 0;
        Vector3 center{0.0f}, size{0.0f};
        Aabb bounds;
        float reach = 0.0f;  // NaN: the parent does not keep shapes round
        uint64_t parentStamp = 0;
        Vector3 scale{0.0f};
    };
    mutable Turning turning_;
    mutable WorldShape shape_;
    uint32_t member_ = 0;  // its place in the physics world's list, while a member
};

class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider)
public:
    BoxCollider() : Collider(Kind::Box) {}
    const Vector3& center() const { return center_; }
    const Vector3& size() const { return size_; }
    void SetCenter(const Vector3& center) {
        center_ = center;
        NoteValuesWritten();
    }
    void SetSize(const Vector3& size) {
        size_ = size;
        NoteValuesWritten();
    }
    WorldShape WorldShapeNow() const override;
    void Fields(FieldVisitor& v) override;

protected:
    void ShapeValues(Vector3& c, Vector3& s) const override {
        c = center_;
        s = size_;
    }
    float LocalReach(Vector3 scale) const override;

private:
    friend class Collider;
    Vector3 center_{0.0f};
    Vector3 size_{1.0f};
};

class SphereCollider : public Collider {
    ENGINE_COMPONENT(SphereCollider)
public:
    SphereCollider() : Collider(Kind::Sphere) {}
    const Vector3& center() const { return center_; }
    float radius() const { return radius_; }
    void SetCenter(const Vector3& center) {
        center_ = center;
        NoteValuesWritten();
    }
    void SetRadius(float radius) {
        radius_ = radius;
        NoteValuesWritten();
    }
    WorldShape WorldShapeNow() const override;
    void Fields(FieldVisitor& v) override;

protected:
    void ShapeValues(Vector3& c, Vector3& s) const override {
        c = center_;
        s = Vector3(radius_);
    }
    float LocalReach(Vector3 scale) const override;

private:
    friend class Collider;
    Vector3 center_{0.0f};
    float radius_ = 0.5f;
};

namespace detail {
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace detail

// Inline, as they run for every collider in every step; bitwise, as a change of bits is a change
// of values (and a NaN stays the same NaN).
inline bool Collider::SameShapeValues(const Vector3& center, const Vector3& size) const {
    if (kind_ == Kind::Box) {
        const auto& box = static_cast<const BoxCollider&>(*this);
        return detail::SameBits(center, box.center_) && detail::SameBits(size, box.size_);
    }
    const auto& sphere = static_cast<const SphereCollider&>(*this);
    return detail::SameBits(center, sphere.center_) && detail::SameBits(size.x, sphere.radius_);
}

inline Collider::Entry Collider::EnterSweep(Aabb& bounds) const {
    const SceneObject& o = sceneObject();
    const SceneObject::CacheState state = o.CheckCache();
    if (state == SceneObject::CacheState::Valid && o.CachedStamp() == shapeStamp_ &&
        SameShapeValues(shapeCenter_, shapeSize_)) {
        bounds = bounds_;
        return Entry::Kept;
    }
    // Bounds kept from a turn under the same world cache: the parent's stamp and the scale were
    // then what the cache holds, and are so still (only the rotation differs from it).
    const Turning& t = turning_;
    if (state == SceneObject::CacheState::Turned && t.stamp == o.CachedStamp() &&
        o.localRotation().IsUnit() && SameShapeValues(t.center, t.size)) {
        bounds = t.bounds;
        return Entry::Turning;
    }
    return EnterSweepAnew(state, bounds);
}

// What a collision contact tells each side about the other; valid during the call.
struct Collision {
    Collider* collider;        // the other collider
    SceneObject* sceneObject;  // its object
    RigidBody* rigidbody;      // its rigid body, if any
};

}  // namespace engine

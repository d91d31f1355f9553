#include "engine/physics/Collider.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/FieldVisitor.h"

namespace engine {

RigidBody* Collider::attachedRigidbody() const {
    return sceneObject().GetComponentInParent<RigidBody>();
}

const WorldShape& Collider::CachedWorldShape() const {
    RefreshWorldShape();
    return shape_;
}

bool Collider::RefreshWorldShape() const {
    const uint64_t stamp = sceneObject().WorldStamp();
    if (stamp == shapeStamp_ && SameShapeValues(shapeCenter_, shapeSize_)) return false;
    shape_ = WorldShapeNow();
    bounds_ = AabbOf(shape_);
    shapeStamp_ = stamp;
    ShapeValues(shapeCenter_, shapeSize_);
    return true;
}

void Collider::Fields(FieldVisitor& v) {
    Visit(v, "isTrigger", isTrigger);
}

void Collider::OnEnable() {
    scene()->physics().Add(*this);
}

void Collider::OnDisable() {
    scene()->physics().Remove(*this);
}

WorldShape BoxCollider::WorldShapeNow() const {
    return MakeWorldBox(sceneObject().WorldMatrix(), center, size);
}

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    Visit(v, "center", center);
    Visit(v, "size", size);
}

WorldShape SphereCollider::WorldShapeNow() const {
    return MakeWorldSphere(sceneObject().WorldMatrix(), center, radius);
}

void SphereCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    Visit(v, "center", center);
    Visit(v, "radius", radius);
}

}  // namespace engine

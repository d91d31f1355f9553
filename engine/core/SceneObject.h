// SceneObject: an object of a scene with a transform (position, rotation, scale relative to its
// parent), a tag, an active flag, children and components. The scene owns its root objects;
// each object owns its children and components.
//
//   engine::SceneObject& car = scene.CreateObject("Car");
//   auto& body = car.AddComponent<engine::RigidBody>();
//   car.SetPosition({0, 0, 5});
//   car.SetLocalEulerAngles({0, 30, 0});
//   if (auto* pc = car.GetComponent<PlayerController>()) ...
//
// An object whose scene is null is a stored prototype (a template's content): its components
// receive no hooks.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LocalRotation.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {

class Scene;

class SceneObject : public Object {
public:
    // Kept in recycled blocks, like the objects themselves.
    using ChildList =
        std::vector<std::unique_ptr<SceneObject>, RecycledAllocator<std::unique_ptr<SceneObject>>>;
    using ComponentList =
        std::vector<std::unique_ptr<Component>, RecycledAllocator<std::unique_ptr<Component>>>;

    SceneObject(Scene* scene, std::string name);
    ~SceneObject() override;

    Scene* scene() const { return scene_; }

    // --- hierarchy ------------------------------------------------------------------------
    SceneObject* Parent() const { return parent_; }
    const ChildList& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    SceneObject& Child(int i) const { return *children_[static_cast<size_t>(i)]; }
    // A descendant by "name" or "path/to/name"; nullptr if none.
    SceneObject* Find(std::string_view path) const;
    // Moves this object under `parent` (nullptr: to the scene root). With worldPositionStays
    // the world pose is kept, otherwise the local values are.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    bool IsChildOf(const SceneObject& ancestor) const;
    // Takes ownership of a new child (building prototypes and copies).
    SceneObject& AdoptChild(std::unique_ptr<SceneObject> child);

    // --- activity -------------------------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // --- components -----------------------------------------------------------------------
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    void Attach(std::unique_ptr<Component> component);
    const ComponentList& Components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        }
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && scene_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && scene_) return;
        GetComponents(out);
        for (const auto& child : children_)
            child->GetComponentsInChildren(out, includeInactive);
    }

    // --- transform ------------------------------------------------------------------------
    // The world matrix, rotation and scale are cached: each object keeps the local values its
    // cache was built from and its parent's stamp at the time, and rebuilds only when either
    // differs, so a change anywhere above an object reaches it (and every descendant) on the
    // next read. The rotation may hold deferred turns (DeferLocalTurn), applied when it is read.
    // The local values are written only through the setters, so every write of a pose is seen:
    // what a stage keeps from the poses (the physics world's boxes) is checked only for the
    // objects written since it last looked.
    const Vector3& localPosition() const { return localPosition_; }
    const LocalRotation& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& position) {
        localPosition_ = position;
        NotePoseWrite(PoseWrite::kPlaced);
    }
    void SetLocalRotation(const Quaternion& rotation) {
        localRotation_ = rotation;
        NoteTurn();
    }
    // Turns the local rotation by `turn` from the left and renormalises, when next read
    // (LocalRotation::DeferTurn).
    void DeferLocalTurn(const Quaternion& turn) {
        localRotation_.DeferTurn(turn);
        NoteTurn();
    }
    void SetLocalScale(const Vector3& scale) {
        localScale_ = scale;
        NotePoseWrite(PoseWrite::kPlaced);
    }

    Matrix4 LocalMatrix() const;
    const Matrix4& WorldMatrix() const { return Cached().world; }
    // Changes whenever the world matrix changes (never 0 once read): what a cache of something
    // derived from the world pose compares.
    uint64_t WorldStamp() const { return Cached().stamp; }
    // True when the local rotation is all that differs from the pose the world cache was last
    // built from (the parent's pose included); CachedOrigin() is then still the world position,
    // which is what bounds a spinning collider.
    bool OnlyTurnedSinceCached() const;
    // The same question and the cache's check in one, for a reader that can do without the
    // rebuild when only the rotation changed (a collider bounding a spin): Valid when the world
    // cache holds (it is then marked checked in the open pass), Turned when the local rotation
    // is all that changed, Stale otherwise. Turned and Stale leave the cache as it was.
    enum class CacheState : uint8_t { Valid, Turned, Stale };
    CacheState CheckCache() const;
    Vector3 CachedOrigin() const { return Vector3(cache_.world[3]); }
    // The stamp of the world cache as it stands, unchecked: it names the CachedOrigin().
    uint64_t CachedStamp() const { return cache_.stamp; }
    Vector3 Position() const { return parent_ ? Vector3(Cached().world[3]) : localPosition_; }
    void SetPosition(Vector3 world) {
        SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
    }
    Quaternion Rotation() const { return parent_ ? Cached().rotation : localRotation_.Get(); }
    void SetRotation(Quaternion world);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    Vector3 LocalEulerAngles() const { return EulerAngles(localRotation_); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Euler(degrees)); }
    Vector3 EulerAnglesWorld() const { return EulerAngles(Rotation()); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Euler(degrees)); }
    Vector3 LossyScale() const;
    Vector3 Forward() const { return Rotation() * kForward; }
    Vector3 Right() const { return Rotation() * kRight; }
    Vector3 Up() const { return Rotation() * kUp; }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    void Translate(Vector3 delta) { SetPosition(Position() + delta); }
    void Rotate(Vector3 eulerDegrees) { SetLocalRotation(localRotation_ * Euler(eulerDegrees)); }

    // --- pose writes ----------------------------------------------------------------------
    // What a write changed: the object's own rotation only, or more (its position, scale,
    // parent, activity or life, or the values of a component that watches the pose), which also
    // moves every descendant.
    enum PoseWrite : uint8_t { kTurned = 1, kPlaced = 2 };
    // Queues this object on its scene's list of objects written since the list was last taken
    // (Scene::TakePoseWrites), once, when this object or one below it holds a component that
    // watches the pose; an object nothing watches costs a test.
    void NotePoseWrite(PoseWrite write) {
        if (watch_ == 0) return;
        poseWrites_ |= write;
        if (!poseQueued_) QueuePoseWrite();
    }
    // Whether a component of this object watches the pose, and whether one below it does (or
    // did: the marks stay, so a lost mark can never hide a write).
    bool WatchedHere() const { return (watch_ & kWatchedHere) != 0; }
    bool WatchedBelow() const { return (watch_ & kWatchedBelow) != 0; }
    // Whether what watches this object has said that no turn of a unit rotation changes what
    // it keeps (a spinning coin's box holds its every turn): such turns are then not queued.
    bool TurnBounded() const { return (watch_ & kTurnBounded) != 0; }

    // --- building copies: these make no calls, for an object not yet adopted --------------
    void AttachDetached(std::unique_ptr<Component> component, bool enabled);
    void AdoptDetached(std::unique_ptr<SceneObject> child, bool activeSelf);
    void SetActiveDetached(bool activeSelf) { activeSelf_ = activeSelf; }

private:
    friend class Scene;
    friend class PhysicsWorld;  // takes the writes, says which objects are TurnBounded
    void RefreshActivity(bool parentActive);
    void MarkTreeDestroyed();
    enum WatchBit : uint8_t { kWatchedHere = 1, kWatchedBelow = 2, kTurnBounded = 4 };
    // For the stage that took the list: the writes since the object was queued; taking them
    // clears them and lets the object queue again.
    uint8_t TakePoseWriteKinds() {
        const uint8_t writes = poseWrites_;
        poseWrites_ = 0;
        poseQueued_ = false;
        return writes;
    }
    void SetTurnBounded(bool bounded) {
        watch_ = bounded ? watch_ | kTurnBounded : watch_ & ~kTurnBounded;
    }
    // A rotation write: queued unless it keeps a unit rotation on a TurnBounded object.
    void NoteTurn() {
        if ((watch_ & kTurnBounded) != 0 && localRotation_.IsUnit()) return;
        NotePoseWrite(PoseWrite::kTurned);
    }
    // Marks this object's ancestors as having a watched object below, up to one marked already
    // (the marks of an object's ancestors are always set).
    void MarkAncestorsWatched();
    void NoteWatchedComponent(const Component& c);
    void QueuePoseWrite();

    // What a step's cache check reads (the local values, the parent, the activity, the cache's
    // stamps and the local values it was built from) comes first, so the check touches few
    // cache lines.
    Vector3 localPosition_{0.0f};
    LocalRotation localRotation_;
    Vector3 localScale_{1.0f};
    SceneObject* parent_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    uint8_t watch_ = 0;        // WatchBit
    uint8_t poseWrites_ = 0;   // PoseWrite, since last taken
    bool poseQueued_ = false;  // on the scene's list of written objects
    struct TransformCache {
        uint64_t stamp = 0, parentStamp = 0;
        uint64_t checkedInPass = 0;  // the open TransformPass that last checked it
        // The local values the cache was built from.
        Vector3 position{0.0f};
        Quaternion localRotation = kIdentity;
        Vector3 localScale{1.0f};
        Matrix4 world{1.0f};
        Quaternion rotation = kIdentity;  // world
        Vector3 scale{1.0f};              // lossy world scale
        uint64_t inverseStamp = 0;
        Matrix4 inverse{1.0f};
    };
    // The cache, checked (and rebuilt if stale) unless the open pass has checked it already.
    const TransformCache& Cached() const;
    const TransformCache& Recache() const;
    mutable TransformCache cache_;
    Scene* scene_;
    ChildList children_;
    ComponentList components_;
    std::string tag_ = "Untagged";
    bool leaving_ = false;          // being freed at the end of this frame
    bool closingChildren_ = false;  // its child list has leavers to take out
};

// While a pass is open the caller promises that no local pose changes (no component code runs),
// so each object's transform cache is checked once in the pass rather than on every read: the
// siblings under one parent check that parent once. Passes may nest.
class TransformPass {
public:
    TransformPass();
    ~TransformPass();
    TransformPass(const TransformPass&) = delete;
    TransformPass& operator=(const TransformPass&) = delete;

    // The open pass's number; 0 when none is open.
    static uint64_t Open() { return open_; }

private:
    static inline uint64_t open_ = 0;
    static inline uint64_t count_ = 0;
    uint64_t outer_;
};

inline const SceneObject::TransformCache& SceneObject::Cached() const {
    const uint64_t pass = TransformPass::Open();
    if (pass != 0 && cache_.checkedInPass == pass) return cache_;
    return Recache();
}

// Inline: the physics step asks it of every collider's object.
inline SceneObject::CacheState SceneObject::CheckCache() const {
    TransformCache& c = cache_;
    const uint64_t pass = TransformPass::Open();
    if (pass != 0 && c.checkedInPass == pass) return CacheState::Valid;
    const uint64_t parentStamp = parent_ ? parent_->Cached().stamp : 0;
    if (c.stamp == 0 || c.parentStamp != parentStamp ||
        std::memcmp(&c.position, &localPosition_, sizeof(Vector3)) != 0 ||
        std::memcmp(&c.localScale, &localScale_, sizeof(Vector3)) != 0) {
        return CacheState::Stale;
    }
    // Deferred turns count as a turn without being applied: a collider can bound them as one.
    if (localRotation_.HasDeferredTurns() ||
        std::memcmp(&c.localRotation, &localRotation_.Get(), sizeof(Quaternion)) != 0) {
        return CacheState::Turned;
    }
    c.checkedInPass = pass;
    return CacheState::Valid;
}

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace engine

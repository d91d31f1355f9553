/*
 * Keeps a tree of named objects in which each parent owns its children, and works out two things
 * down that tree: whether an object is active and where it is in the world. Activity is pushed
 * down: RefreshActivity hands over to Scene::RefreshTree, which runs component hooks and calls
 * RefreshActivity on the children. Poses are pulled up: a world pose is rebuilt from the parent's
 * cache, with stamps showing what is stale. Pose writes are queued on the scene. An object with a
 * null scene_ belongs to a template, so it runs no hooks and queues nothing.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

namespace engine {

SceneObject::SceneObject(Scene* scene, std::string name) : Object(std::move(name)), scene_(scene) {}

// The scene's queue holds raw pointers, so an object still queued must take itself out before its
// memory goes.
SceneObject::~SceneObject() {
    if (poseQueued_ && scene_) scene_->ForgetPoseWrite(*this);
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : children_) {
        if (child->Name() != head) continue;
        if (slash == std::string_view::npos) return child.get();
        // A miss below one child goes on to the next sibling of the same name: with two children
        // "A", "A/B" finds the B under the second if the first has none.
        if (SceneObject* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Strict: an object is not its own child, which is why SetParent tests for itself separately.
bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent_; p; p = p->parent_) {
        if (p == &ancestor) return true;
    }
    return false;
}

SceneObject& SceneObject::AdoptChild(std::unique_ptr<SceneObject> child) {
    SceneObject& c = *child;
    c.parent_ = this;
    c.MarkAncestorsWatched();
    children_.push_back(std::move(child));
    // Last, because hooks may run in here and must find the child already linked and owned.
    c.RefreshActivity(activeInHierarchy_);
    return c;
}

// Why this object may not move under `parent`, or nullptr. An object never moves between a
// scene and a template or between scenes, a template's content has no scene root, and a
// template's root belongs to the template itself.
static const char* ReparentRefusal(const SceneObject& o, const SceneObject* parent) {
    if (!parent && !o.scene()) return "a template's object has no scene root to move to";
    if (parent && parent->scene() != o.scene()) {
        return "the new parent belongs to another scene or template";
    }
    // Only a parent that is itself template content gets this far with a null scene; a scene's
    // root passes.
    if (!o.Parent() && !o.scene()) return "a template's root stays its template's";
    return nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    // Moving under itself or a descendant would close a loop that the parent walks never leave.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    if (const char* refusal = ReparentRefusal(*this, parent)) {
        Log::Error(
            fmt::format("SetParent: refused for '{}': {}; it stays where it is", Name(), refusal));
        return;
    }
    // Read before relinking, since the world pose depends on the old parent.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();

    auto& oldSiblings = parent_ ? parent_->children_ : scene_->roots_;
    const auto it = std::find_if(oldSiblings.begin(), oldSiblings.end(),
                                 [this](const auto& o) { return o.get() == this; });
    // Ownership is taken out first, so that erase destroys an empty pointer and not this object.
    std::unique_ptr<SceneObject> owned = std::move(*it);
    oldSiblings.erase(it);
    parent_ = parent;
    (parent ? parent->children_ : scene_->roots_).push_back(std::move(owned));
    MarkAncestorsWatched();
    NotePoseWrite(PoseWrite::kPlaced);

    if (worldPositionStays) {
        const Vector3 parentScale = parent ? parent->LossyScale() : Vector3(1.0f);
        SetPositionAndRotation(position, rotation);
        // Divided per axis: world scale 2 under a parent of scale 4 becomes local scale 0.5.
        SetLocalScale(scale / parentScale);
    }
    RefreshActivity(parent ? parent->activeInHierarchy_ : true);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    NotePoseWrite(PoseWrite::kPlaced);
    RefreshActivity(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::RefreshActivity(bool parentActive) {
    activeInHierarchy_ = activeSelf_ && parentActive;
    // Also when unchanged: newly attached or instantiated objects need their creation calls.
    if (scene_) scene_->RefreshTree(*this);
}

// Runs no disable or destroy hooks; those wait for Scene::FinishDestroyed. Marking the whole tree
// makes a later Destroy on anything below return at once.
void SceneObject::MarkTreeDestroyed() {
    MarkDestroyed();
    for (const auto& c : components_) {
        c->MarkDestroyed();
        if (!scene_) continue;
        scene_->LeaveAllLists(*c);
        // Its routines stop now, not at the end of the frame: none resumes for a destroyed owner.
        if (c->routineCount_ > 0) scene_->routines_.StopOwnedBy(c.get());
    }
    for (const auto& child : children_)
        child->MarkTreeDestroyed();
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    NoteWatchedComponent(c);
    components_.push_back(std::move(component));
    // Refresh reads object_ and may run OnCreate, which can add more components, so this one must
    // already be in the list.
    if (scene_) scene_->Refresh(c);
}

// Stores the component without calling Refresh, so no hook runs until a later refresh reaches this
// object.
void SceneObject::AttachDetached(std::unique_ptr<Component> component, bool enabled) {
    component->object_ = this;
    component->enabled_ = enabled;
    NoteWatchedComponent(*component);
    components_.push_back(std::move(component));
}

// Leaves the child's activeInHierarchy_ as it was; a later RefreshActivity from above settles it.
void SceneObject::AdoptDetached(std::unique_ptr<SceneObject> child, bool activeSelf) {
    child->parent_ = this;
    child->activeSelf_ = activeSelf;
    child->MarkAncestorsWatched();
    children_.push_back(std::move(child));
}

void SceneObject::MarkAncestorsWatched() {
    if (watch_ == 0) return;
    // An object with a watched one below no longer turns unseen: the turn moves that one.
    for (SceneObject* p = parent_; p && (p->watch_ & kWatchedBelow) == 0; p = p->parent_)
        p->watch_ = (p->watch_ | kWatchedBelow) & ~kTurnBounded;
}

void SceneObject::NoteWatchedComponent(const Component& c) {
    if (!c.WatchesPose()) return;
    watch_ = (watch_ | kWatchedHere) & ~kTurnBounded;  // the newcomer has not said so
    MarkAncestorsWatched();
}

// Does not test poseQueued_ itself: call it only for an object not yet queued, or the list holds
// it twice.
void SceneObject::QueuePoseWrite() {
    if (!scene_) return;  // a template's object: no stage keeps anything of it
    poseQueued_ = true;
    scene_->poseWrites_.push_back(this);
}

// --- transform --------------------------------------------------------------------------------

Matrix4 SceneObject::LocalMatrix() const {
    // Translation * rotation * scale, written out: the rotation's columns scaled per axis.
    const glm::mat3 r = glm::mat3_cast(localRotation_.Get());
    Matrix4 m;
    m[0] = Vector4(r[0] * localScale_.x, 0.0f);
    m[1] = Vector4(r[1] * localScale_.y, 0.0f);
    m[2] = Vector4(r[2] * localScale_.z, 0.0f);
    m[3] = Vector4(localPosition_, 1.0f);
    return m;
}

namespace {
// Starts at 1, leaving 0 to mean "never cached" in a stamp and "no parent" in parentStamp.
uint64_t g_nextStamp = 1;
}  // namespace

// Passes nest like a stack: inside pass 5 an inner one opens as 6, and closing it restores 5.
// Numbers are not reused, so a check made in pass 6 does not count as one made in 5.
TransformPass::TransformPass() : outer_(open_) {
    open_ = ++count_;
}

TransformPass::~TransformPass() {
    open_ = outer_;
}

// Brings the parent up to date first, then compares stamps. If the parent's stamp went from 7 to
// 12, a child that stored 7 rebuilds and takes a new stamp, which makes its own children rebuild
// when next read.
const SceneObject::TransformCache& SceneObject::Recache() const {
    TransformCache& c = cache_;
    const TransformCache* parent = parent_ ? &parent_->Cached() : nullptr;
    const uint64_t parentStamp = parent ? parent->stamp : 0;
    // Set before the early return, so an unchanged pose also counts as checked in this pass.
    c.checkedInPass = TransformPass::Open();
    const Quaternion& localTurn = localRotation_.Get();  // deferred turns applied
    // Bitwise: cheaper than comparing floats, and a change of bits is a change of pose.
    if (c.stamp != 0 && c.parentStamp == parentStamp &&
        std::memcmp(&c.position, &localPosition_, sizeof(Vector3)) == 0 &&
        std::memcmp(&c.localRotation, &localTurn, sizeof(Quaternion)) == 0 &&
        std::memcmp(&c.localScale, &localScale_, sizeof(Vector3)) == 0) {
        return c;
    }
    c.position = localPosition_;
    c.localRotation = localTurn;
    c.localScale = localScale_;
    c.parentStamp = parentStamp;
    c.stamp = g_nextStamp++;
    if (parent) {
        // Both are affine: the bottom row stays (0, 0, 0, 1).
        const Matrix4 local = LocalMatrix();
        const Matrix4& p = parent->world;
        // The fourth component of a local column is 0 for the three axes and 1 for the
        // translation, so only column 3 adds the parent's position.
        for (int i = 0; i < 4; ++i)
            c.world[i] = p[0] * local[i].x + p[1] * local[i].y + p[2] * local[i].z +
                         (i == 3 ? p[3] : Vector4(0.0f));
        c.rotation = parent->rotation * localTurn;
        c.scale = parent->scale * localScale_;
    } else {
        c.world = LocalMatrix();
        c.rotation = localTurn;
        c.scale = localScale_;
    }
    return c;
}

// Compares against this object's cache without refreshing it, so ask before anything calls
// Cached() on it. False if it was never cached, or if position, scale or the parent's pose changed
// as well.
bool SceneObject::OnlyTurnedSinceCached() const {
    const TransformCache& c = cache_;
    // The turn first: most objects have not turned, and that settles it.
    if (!localRotation_.HasDeferredTurns() &&
        std::memcmp(&c.localRotation, &localRotation_.Get(), sizeof(Quaternion)) == 0) {
        return false;
    }
    const uint64_t parentStamp = parent_ ? parent_->Cached().stamp : 0;
    return c.stamp != 0 && c.parentStamp == parentStamp &&
           std::memcmp(&c.position, &localPosition_, sizeof(Vector3)) == 0 &&
           std::memcmp(&c.localScale, &localScale_, sizeof(Vector3)) == 0;
}

void SceneObject::SetRotation(Quaternion world) {
    // World is parent * local, hence the inverse on the left: under a parent turned 90 degrees
    // about Y, a world turn of 120 about Y is stored as 30.
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * world : world);
}

void SceneObject::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

// The per-axis product of the scales up the tree, 2 over 3 giving 6; skew from rotated, unevenly
// scaled parents is not in it.
Vector3 SceneObject::LossyScale() const {
    return parent_ ? Cached().scale : localScale_;
}

Vector3 SceneObject::TransformPoint(Vector3 local) const {
    return Vector3(WorldMatrix() * Vector4(local, 1.0f));
}

Vector3 SceneObject::InverseTransformPoint(Vector3 world) const {
    // Called for its effect: it brings c.world and c.stamp up to date before the inverse is
    // judged.
    Cached();
    TransformCache& c = cache_;
    // The inverse is computed on demand and kept per stamp, so converting many points under one
    // pose inverts once.
    if (c.inverseStamp != c.stamp) {
        c.inverse = glm::inverse(c.world);
        c.inverseStamp = c.stamp;
    }
    return Vector3(c.inverse * Vector4(world, 1.0f));
}

}  // namespace engine

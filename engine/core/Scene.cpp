#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Clone.h"
#include "engine/core/Guard.h"
#include "engine/core/Template.h"
#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/Leaderboard.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace engine {

Scene::Scene() {
    // Room for a section's worth of destructions, so the frame a section leaves allocates
    // nothing.
    constexpr size_t kPending = 1024;
    for (auto* list : {&pendingObjects_, &destroyingObjects_})
        list->reserve(kPending);
    for (auto* list : {&pendingComponents_, &destroyingComponents_})
        list->reserve(kPending);
    siblingListsToClose_.reserve(kPending);
    poseWrites_.reserve(kPending);
    Time::Reset();
    previousActive_ = active_;
    active_ = this;
}

Scene::~Scene() {
    for (const auto& root : roots_)
        Destroy(*root);
    FinishDestroyed();
    routines_.StopAll();
    if (active_ == this) {
        active_ = previousActive_;
        return;
    }
    // A newer scene is active: take this one out of the chain beneath it.
    for (Scene* s = active_; s; s = s->previousActive_) {
        if (s->previousActive_ == this) {
            s->previousActive_ = previousActive_;
            break;
        }
    }
    Log::Warning("A scene was destroyed that was not the active scene; the active scene stays");
}

// ---------------------------------------------------------------------------------------------
// The frame. Every hook of every component is called from here, in this order.
// ---------------------------------------------------------------------------------------------
void Scene::RunFrame(float unscaledSeconds) {
    Time::BeginFrame(unscaledSeconds);

    // 0. Components that arrived since the last frame (the scene's load, the last frame's end)
    //    start first, so that this frame's input never reaches one that has not started.
    RunFirstFrames();

    // 1. Input: the backend feeds device events; actions fire their callbacks (each one
    //    contained by its callback list).
    if (inputStep_) CallGuarded("Input step", inputStep_);
    if (inputUpdate_) CallGuarded("Input update", inputUpdate_);

    // 2. Fixed steps, while the scaled-time accumulator holds a whole step.
    physicsAccumulator_ += Time::DeltaTime();
    const double step = Time::FixedDeltaTime();
    while (step > 0.0 && physicsAccumulator_ + 1e-9 >= step) {
        physicsAccumulator_ -= step;
        RunPhysicsStep();
    }
    if (step > 0.0) {
        const auto fraction = static_cast<float>(std::clamp(physicsAccumulator_ / step, 0.0, 1.0));
        for (const auto& s : stages_)
            s.second->AfterSteps(fraction);
    }

    // 3. First-frame calls of components enabled since the last frame.
    RunFirstFrames();

    // 4. Every-frame calls.
    frameList_.ForEach([](Component& c) { CallGuarded(c, "OnFrame", [&] { c.OnFrame(); }); });

    // 5. Routines waiting one frame or a number of seconds.
    routines_.ResumeFrameWaits();

    // 6. Late calls.
    lateList_.ForEach(
        [](Component& c) { CallGuarded(c, "OnLateFrame", [&] { c.OnLateFrame(); }); });

    // 7. Render.
    if (renderStep_) CallGuarded("Render step", renderStep_);

    // 8. Routines waiting for the end of the frame.
    routines_.ResumeEndOfFrame();

    // 9. Destroyed objects leave the scene.
    FinishDestroyed();

    // 10. Outcomes of the saves the background writer finished, and the leaderboard's answers.
    BackgroundFileWriter::Shared().DeliverOutcomes();
    LeaderboardService::DeliverShared();
}

void Scene::RunPhysicsStep() {
    Time::BeginPhysicsStep();
    for (const auto& s : stages_)
        s.second->BeginStep();
    physicsList_.ForEach(
        [](Component& c) { CallGuarded(c, "OnPhysicsStep", [&] { c.OnPhysicsStep(); }); });
    for (const auto& s : stages_)
        s.second->Step(Time::FixedDeltaTime());
    Time::EndPhysicsStep();
}

SceneStage& Scene::AddStage(const void* key, std::unique_ptr<SceneStage> stage) {
    stages_.emplace_back(key, std::move(stage));
    return *stages_.back().second;
}

void Scene::RunFirstFrames() {
    // Components enabled by a first-frame call get theirs in the same pass.
    while (!firstFrameList_.Empty()) {
        firstFrameList_.ForEach([this](Component& c) {
            firstFrameList_.Remove(c);
            c.firstFrameDone_ = true;
            CallGuarded(c, "OnFirstFrame", [&] { c.OnFirstFrame(); });
            if (c.live_) JoinFrameLists(c);
        });
    }
}

// ---------------------------------------------------------------------------------------------
// Life cycle
// ---------------------------------------------------------------------------------------------
void Scene::Refresh(Component& c) {
    SceneObject& o = *c.object_;
    if (!o.activeInHierarchy_ && c.routineCount_ > 0) routines_.StopOwnedBy(&c);
    if (c.IsDestroyed()) return;  // its disable and destroy calls come at the end of the frame
    if (loading_ || !o.activeInHierarchy_ || o.IsDestroyed()) {
        if (!c.live_) return;
    } else if (!c.created_) {
        c.created_ = true;
        CallGuarded(c, "OnCreate", [&] { c.OnCreate(); });
        if (c.IsDestroyed() || o.IsDestroyed()) return;  // e.g. a duplicate singleton
    }
    const bool want = !loading_ && o.activeInHierarchy_ && c.enabled_ && c.created_;
    if (want && !c.live_) {
        c.live_ = true;
        CallGuarded(c, "OnEnable", [&] { c.OnEnable(); });
        if (!c.live_ || c.IsDestroyed()) return;
        if (c.firstFrameDone_) {
            JoinFrameLists(c);
        } else {
            firstFrameList_.Add(c);
        }
    } else if (!want && c.live_) {
        DisableNow(c);
        if (!o.activeInHierarchy_ && c.routineCount_ > 0) routines_.StopOwnedBy(&c);
    }
}

void Scene::RefreshTree(SceneObject& o) {
    // Index loops: a hook may add components or children.
    for (size_t i = 0; i < o.components_.size(); ++i)
        Refresh(*o.components_[i]);
    for (size_t i = 0; i < o.children_.size(); ++i) {
        SceneObject& child = *o.children_[i];
        child.RefreshActivity(o.activeInHierarchy_);
    }
}

void Scene::EndLoad() {
    loading_ = false;
    for (size_t i = 0; i < roots_.size(); ++i)
        RefreshTree(*roots_[i]);
}

void Scene::JoinFrameLists(Component& c) {
    if (const uint8_t* unused = c.TypeUnusedHooks()) c.unusedHooks_ |= *unused;
    if (!(c.unusedHooks_ & kNoFrame)) frameList_.Add(c);
    if (!(c.unusedHooks_ & kNoPhysics)) physicsList_.Add(c);
    if (!(c.unusedHooks_ & kNoLate)) lateList_.Add(c);
}

void Scene::LeaveAllLists(Component& c) {
    frameList_.Remove(c);
    physicsList_.Remove(c);
    lateList_.Remove(c);
    firstFrameList_.Remove(c);
}

void Scene::DropHook(Component& c, HookBit bit) {
    c.unusedHooks_ |= bit;
    if (uint8_t* unused = c.TypeUnusedHooks()) *unused |= bit;
    if (bit == kNoFrame) frameList_.Remove(c);
    if (bit == kNoPhysics) physicsList_.Remove(c);
    if (bit == kNoLate) lateList_.Remove(c);
}

// ---------------------------------------------------------------------------------------------
// Objects
// ---------------------------------------------------------------------------------------------
SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    return Adopt(std::make_unique<SceneObject>(this, std::move(name)), parent);
}

SceneObject& Scene::Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    SceneObject& o = *object;
    o.parent_ = parent;
    o.MarkAncestorsWatched();
    if (parent) {
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    o.RefreshActivity(parent ? parent->activeInHierarchy_ : true);
    return o;
}

SceneObject* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->Name() != head) continue;
        if (slash == std::string_view::npos) return root.get();
        if (SceneObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

SceneObject& Scene::Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                                SceneObject* parent) {
    std::unique_ptr<SceneObject> copy = CloneHierarchy(original, this);
    SceneObject& o = *copy;
    o.parent_ = parent;
    o.MarkAncestorsWatched();
    // Adopt after the pose is set, so creation calls see where the object is.
    auto& siblings = parent ? parent->children_ : roots_;
    siblings.push_back(std::move(copy));
    o.SetPositionAndRotation(position, rotation);
    o.RefreshActivity(parent ? parent->activeInHierarchy_ : true);
    return o;
}

SceneObject& Scene::Instantiate(const SceneObject& original, SceneObject* parent) {
    return Adopt(CloneHierarchy(original, this), parent);
}

SceneObject& Scene::Instantiate(const Template& original, Vector3 position, Quaternion rotation,
                                SceneObject* parent) {
    return Instantiate(original.Root(), position, rotation, parent);
}

SceneObject& Scene::Instantiate(const Template& original, SceneObject* parent) {
    return Instantiate(original.Root(), parent);
}

// ---------------------------------------------------------------------------------------------
// Destruction
// ---------------------------------------------------------------------------------------------
void Scene::Destroy(SceneObject& object) {
    if (object.IsDestroyed()) return;
    object.MarkTreeDestroyed();
    object.NotePoseWrite(SceneObject::PoseWrite::kPlaced);  // its colliders stop taking part
    pendingObjects_.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component.IsDestroyed()) return;
    component.MarkDestroyed();
    if (component.WatchesPose()) component.NoteValuesWritten();
    LeaveAllLists(component);
    if (component.routineCount_ > 0) routines_.StopOwnedBy(&component);
    pendingComponents_.emplace_back(&component);
}

void Scene::Destroy(SceneObject& object, float afterSeconds) {
    timedDestroys_.push_back({Ref<SceneObject>(&object), Time::Now() + afterSeconds});
}

void Scene::FinishDestroyed() {
    if (!timedDestroys_.empty()) {
        std::erase_if(timedDestroys_, [this](TimedDestroy& t) {
            if (!t.object) return true;
            if (t.at > Time::Now() + 1e-6) return false;  // as timed waits: float frames
            Destroy(*t.object);
            return true;
        });
    }
    // Destroy calls may destroy more; go on until nothing is left.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        destroyingObjects_.swap(pendingObjects_);
        for (const Ref<SceneObject>& o : destroyingObjects_) {
            if (!o || o->leaving_) continue;
            DisableTree(*o);
            DestroyCalls(*o);
        }
        FreeDestroyed(destroyingObjects_);
        destroyingObjects_.clear();
        destroyingComponents_.swap(pendingComponents_);
        for (const Ref<Component>& c : destroyingComponents_) {
            if (c) DestroyComponentNow(*c);
        }
        destroyingComponents_.clear();
    }
}

// Takes the batch out of its parents' child lists (or the roots) and frees it: each list is
// closed once, in one pass, so freeing k objects costs O(k) plus the lists they leave. No hook
// runs in between, so nothing sees a list with holes.
void Scene::FreeDestroyed(std::vector<Ref<SceneObject>>& objects) {
    for (const Ref<SceneObject>& o : objects) {
        if (o) o->leaving_ = true;
    }
    siblingListsToClose_.clear();
    for (const Ref<SceneObject>& o : objects) {
        if (!o) continue;
        bool freedWithAncestor = false;
        for (const SceneObject* p = o->parent_; p && !freedWithAncestor; p = p->parent_)
            freedWithAncestor = p->leaving_;
        if (freedWithAncestor) continue;
        SceneObject* parent = o->parent_;
        bool& listed = parent ? parent->closingChildren_ : rootsClosing_;
        if (!listed) siblingListsToClose_.push_back(parent);
        listed = true;
    }
    for (SceneObject* parent : siblingListsToClose_) {
        (parent ? parent->closingChildren_ : rootsClosing_) = false;
        std::erase_if(parent ? parent->children_ : roots_,
                      [](const std::unique_ptr<SceneObject>& c) { return c->leaving_; });
    }
}

void Scene::DisableNow(Component& c) {
    c.live_ = false;
    LeaveAllLists(c);
    CallGuarded(c, "OnDisable", [&] { c.OnDisable(); });
    c.ClearSubscriptions(false);
}

void Scene::DestroyCall(Component& c) {
    if (c.created_) CallGuarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    c.created_ = false;
    c.ClearSubscriptions(true);
}

void Scene::DisableTree(SceneObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.routineCount_ > 0) routines_.StopOwnedBy(&c);
        if (c.live_) DisableNow(c);
    }
    for (size_t i = 0; i < o.children_.size(); ++i)
        DisableTree(*o.children_[i]);
}

void Scene::DestroyCalls(SceneObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.routineCount_ > 0) routines_.StopOwnedBy(&c);
        DestroyCall(c);
    }
    for (size_t i = 0; i < o.children_.size(); ++i)
        DestroyCalls(*o.children_[i]);
}

void Scene::DestroyComponentNow(Component& c) {
    if (c.routineCount_ > 0) routines_.StopOwnedBy(&c);
    if (c.live_) DisableNow(c);
    DestroyCall(c);
    if (c.routineCount_ > 0) routines_.StopOwnedBy(&c);
    auto& list = c.object_->components_;
    std::erase_if(list, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

}  // namespace engine

// Scene: owns the scene objects, runs the frame and keeps the per-frame dispatch lists.
//
//   engine::Scene scene;
//   scene.BeginLoad();                      // components wait for their creation call...
//   auto& go = scene.CreateObject("Manager");
//   go.AddComponent<GameManager>();
//   scene.EndLoad();                        // ...which they all get now, then OnEnable
//   for (int i = 0; i < 60; ++i) scene.RunFrame(1.0f / 60);
//
// RunFrame is the frame order of the whole engine, in one place. One scene is the active
// scene at a time (the newest one alive, whatever order scenes are destroyed in); creating a
// scene resets the clock.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/DispatchList.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneStage.h"
#include "engine/routines/Scheduler.h"

namespace engine {

class Template;

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* Active() { return active_; }

    // --- objects --------------------------------------------------------------------------
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    const SceneObject::ChildList& Roots() const { return roots_; }
    SceneObject* Find(std::string_view path) const;

    // While loading, components are attached without calls; EndLoad creates and enables all.
    void BeginLoad() { loading_ = true; }
    void EndLoad();
    bool Loading() const { return loading_; }

    // An independent copy of `original` (a live object or a template's content) whose internal
    // references point into the copy. Placed at a world pose, or under a parent with its local
    // values kept.
    SceneObject& Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                             SceneObject* parent = nullptr);
    SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    SceneObject& Instantiate(const Template& original, Vector3 position, Quaternion rotation,
                             SceneObject* parent = nullptr);
    SceneObject& Instantiate(const Template& original, SceneObject* parent = nullptr);

    // Deferred to the end of the frame; the object stops taking part at once.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    void Destroy(SceneObject& object, float afterSeconds);

    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (const auto& root : roots_) {
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void FindComponents(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& root : roots_)
            root->GetComponentsInChildren(out, includeInactive);
    }

    // --- pose writes ----------------------------------------------------------------------
    // The objects written since the last take (SceneObject::NotePoseWrite), each once, into
    // `into` (whose old content goes; both lists keep their storage). The taker takes each
    // object's writes (SceneObject::TakePoseWriteKinds), which lets it queue again.
    void TakePoseWrites(std::vector<SceneObject*>& into) {
        into.clear();
        into.swap(poseWrites_);
    }

    // --- the frame ------------------------------------------------------------------------
    void RunFrame(float unscaledSeconds);
    Scheduler& Routines() { return routines_; }
    // The scene's stage of type T (engine/core/SceneStage.h), made on first use.
    template <class T>
    T& Stage() {
        static_assert(std::is_base_of_v<SceneStage, T>);
        for (const auto& [key, stage] : stages_) {
            if (key == &kStageKey<T>) return static_cast<T&>(*stage);
        }
        return static_cast<T&>(AddStage(&kStageKey<T>, std::make_unique<T>()));
    }
    // Process-wide: called in every scene's frame after the input step (the input system
    // sets it when it is first used), with device events and actions of all scenes.
    static void SetInputUpdate(void (*update)()) { inputUpdate_ = update; }
    // Called in the frame's input and render slots (the window backend sets them); the input
    // slot runs before the input system processes the queued device events.
    void SetInputStep(std::function<void()> step) { inputStep_ = std::move(step); }
    void SetRenderStep(std::function<void()> step) { renderStep_ = std::move(step); }

private:
    friend class SceneObject;
    friend class Component;

    enum ListIndex { kFrameList = 0, kPhysicsList = 1, kLateList = 2, kFirstFrameList = 3 };
    enum HookBit : uint8_t { kNoFrame = 1, kNoPhysics = 2, kNoLate = 4 };

    void Refresh(Component& c);
    void RefreshTree(SceneObject& o);
    void JoinFrameLists(Component& c);
    void LeaveAllLists(Component& c);
    void DropHook(Component& c, HookBit bit);
    void RunPhysicsStep();
    SceneStage& AddStage(const void* key, std::unique_ptr<SceneStage> stage);
    void ForgetPoseWrite(const SceneObject& o) { std::erase(poseWrites_, &o); }
    void RunFirstFrames();
    void FinishDestroyed();
    void DisableNow(Component& c);   // OnDisable, then its subscriptions go
    void DestroyCall(Component& c);  // OnDestroy, then all its subscriptions go
    void DisableTree(SceneObject& o);
    void DestroyCalls(SceneObject& o);
    void DestroyComponentNow(Component& c);
    SceneObject& Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent);
    void FreeDestroyed(std::vector<Ref<SceneObject>>& objects);

    template <class T>
    static inline const char kStageKey = 0;  // its address names the stage type
    static inline void (*inputUpdate_)() = nullptr;
    static inline Scene* active_ = nullptr;  // the newest live scene; each links to the one
    Scene* previousActive_ = nullptr;        // created before it that is still alive

    Scheduler routines_;
    std::vector<std::pair<const void*, std::unique_ptr<SceneStage>>> stages_;
    std::vector<SceneObject*> poseWrites_;  // outlives the objects, which leave it when freed
    SceneObject::ChildList roots_;
    DispatchList frameList_{kFrameList}, physicsList_{kPhysicsList}, lateList_{kLateList},
        firstFrameList_{kFirstFrameList};
    std::vector<Ref<SceneObject>> pendingObjects_;
    std::vector<Ref<Component>> pendingComponents_;
    // The batch being destroyed; swapped with the pending lists so both keep their storage.
    std::vector<Ref<SceneObject>> destroyingObjects_;
    std::vector<Ref<Component>> destroyingComponents_;
    std::vector<SceneObject*> siblingListsToClose_;  // parents (nullptr: the roots)
    struct TimedDestroy {
        Ref<SceneObject> object;
        double at;
    };
    std::vector<TimedDestroy> timedDestroys_;
    std::function<void()> inputStep_, renderStep_;
    double physicsAccumulator_ = 0.0;
    bool loading_ = false;
    bool rootsClosing_ = false;
};

}  // namespace engine

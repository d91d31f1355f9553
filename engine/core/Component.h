// Component: a behaviour attached to a scene object. The engine calls its hooks in the order
// documented once, in Scene::RunFrame:
//
//   OnCreate       when its object is first active in a scene (at load, or on instantiate)
//   OnEnable       right after creation, and whenever it becomes enabled and active again
//   OnFirstFrame   once, before its first OnFrame / OnPhysicsStep
//   OnPhysicsStep  every fixed step;  OnFrame every frame;  OnLateFrame after OnFrame
//   OnTriggerBegin / OnCollisionBegin  when a contact begins
//   OnDisable      when disabled, deactivated or destroyed (if it was enabled); its
//                  engine::Subscriptions members are cleared right after
//   OnDestroy      when freed at the end of the frame (if it was created)
//
// A class declares itself with ENGINE_COMPONENT(Name) and lists its designer fields in Fields().
//
//   class Spinner : public engine::Component {
//       ENGINE_COMPONENT(Spinner)
//   public:
//       float speed = 90;
//       void Fields(engine::FieldVisitor& v) override { engine::Visit(v, "speed", speed); }
//   protected:
//       void OnFrame() override { ... }
//   };
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace engine {

class SceneObject;
class Scene;
class Collider;
struct Collision;
class FieldVisitor;
class Subscriptions;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    virtual std::string_view TypeName() const = 0;
    virtual std::unique_ptr<Component> NewInstance() const = 0;
    // The per-frame hooks found not overridden by any component of exactly this type (kept by
    // ENGINE_COMPONENT), so later ones never join those dispatch lists; null for a class that
    // does not declare itself.
    virtual uint8_t* TypeUnusedHooks() { return nullptr; }
    virtual void Fields(FieldVisitor&) {}

    SceneObject& sceneObject() const { return *object_; }
    std::string Describe() const override;
    Scene* scene() const;

    // The designer's enabled flag.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in a scene, and not destroyed.
    bool isActiveAndEnabled() const { return live_; }

    template <class T>
    T* GetComponent() const;

    // Whether the component keeps something derived from its object's pose (a collider's
    // shape): the object's pose writes are then queued for the scene's stages to see.
    bool WatchesPose() const { return watchesPose_; }

    // Routines owned by this component: they stop when its object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    // For a watching component whose own values changed what it derives from the pose.
    void NoteValuesWritten();

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnFirstFrame() {}
    // The base versions take the component off the dispatch list (and keep later components
    // of its type off it), so only components that override a per-frame hook cost anything per
    // frame.
    virtual void OnFrame();
    virtual void OnPhysicsStep();
    virtual void OnLateFrame();
    virtual void OnTriggerBegin(Collider& other);
    virtual void OnCollisionBegin(const Collision& collision);
    virtual void OnDestroy() {}

private:
    friend class Scene;
    friend class SceneObject;
    friend class DispatchList;
    friend class PhysicsWorld;
    friend class Subscriptions;
    friend class Collider;  // the only kind that watches the pose, so a watcher is a collider

    // For a constructor: see WatchesPose.
    void WatchPose() { watchesPose_ = true; }

    // Clears the Subscriptions members that end with a disable (or, destroyed, all of them).
    void ClearSubscriptions(bool destroyed);

    SceneObject* object_ = nullptr;  // the owner; outlives its components
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;  // OnEnable delivered, OnDisable not yet
    bool firstFrameDone_ = false;
    bool watchesPose_ = false;
    uint8_t unusedHooks_ = 0;          // per-frame hooks found not overridden
    int slots_[4] = {-1, -1, -1, -1};  // positions in the scene's dispatch lists
    int routineCount_ = 0;
    Subscriptions* subscriptions_ = nullptr;  // the first Subscriptions member, if any
};

}  // namespace engine

// Declares a component class: its type name and how to make an empty one (for cloning).
#define ENGINE_COMPONENT(Type)                                        \
public:                                                               \
    ENGINE_TYPE_NAME(Type)                                            \
    std::unique_ptr<engine::Component> NewInstance() const override { \
        return std::make_unique<Type>();                              \
    }                                                                 \
    uint8_t* TypeUnusedHooks() override {                             \
        static uint8_t unused = 0;                                    \
        return typeid(*this) == typeid(Type) ? &unused : nullptr;     \
    }                                                                 \
                                                                      \
private:

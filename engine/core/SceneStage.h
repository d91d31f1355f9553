// SceneStage: a subsystem's part in the scene's frame, so that the scene runs the frame without
// knowing its subsystems. A subsystem makes its stage on first use through Scene::Stage<T>(),
// the scene owns it and calls every stage in the frame's fixed steps, in the order they were made.
// A stage of a new type is made outside a stage's own calls (the list may grow then).
//
//   class PhysicsWorld : public engine::SceneStage { ... };
//   PhysicsWorld& world = scene.Stage<PhysicsWorld>();
#pragma once

namespace engine {

class SceneStage {
public:
    virtual ~SceneStage() = default;
    // Each fixed step, before the components' physics-step calls...
    virtual void BeginStep() {}
    // ...and after them.
    virtual void Step(float /*dt*/) {}
    // After a frame's steps: `fraction` of a step has passed since the last.
    virtual void AfterSteps(float /*fraction*/) {}
};

}  // namespace engine

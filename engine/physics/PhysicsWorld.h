// PhysicsWorld: the physics of one scene. Each fixed step, after the components' physics-step
// calls, it moves the rigid bodies by their velocities, then finds the collider pairs whose
// overlap began in this step (sort-and-sweep along z, then exact shape tests) and delivers
// begin-contact calls to the components of both objects. Only the colliders whose objects (or
// their ancestors) were written since the last step are looked at again (the scene's pose
// writes, Scene::TakePoseWrites); a coin that only turned keeps its turning box; every other
// collider keeps its box and shape as they were. A step in which colliders joined or left looks
// at all of them. Pose interpolators get their real pose back before a step (BeginStep) and
// their smoothed one after a frame's steps (SmoothPoses).
// Buffers are reused, so a step with no more colliders and contacts than an earlier one allocates
// nothing. It is the scene's physics stage (engine/core/SceneStage.h), made when the scene's
// first body, collider or interpolator joins: PhysicsWorld::Of(scene).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneStage.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Shapes.h"
#include "engine/physics/SweepAndPrune.h"

namespace engine {

class RigidBody;
class Collider;
class PoseInterpolator;

class PhysicsWorld final : public SceneStage {
public:
    PhysicsWorld();
    static PhysicsWorld& Of(Scene& scene) { return scene.Stage<PhysicsWorld>(); }

    void Add(RigidBody& body);
    void Remove(RigidBody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(PoseInterpolator& interpolator);
    void Remove(PoseInterpolator& interpolator);
    // Before the components' physics-step calls.
    void BeginStep() override;
    void Step(float dt) override;
    // After a frame's steps: `fraction` of a step has passed since the last.
    void SmoothPoses(float fraction);
    void AfterSteps(float fraction) override { SmoothPoses(fraction); }
    size_t BodyCount() const { return bodies_.size(); }
    size_t ColliderCount() const { return colliders_.size(); }
    // Steps run since the world was made.
    uint64_t StepCount() const { return steps_; }

private:
    struct Candidate {
        ContactTracker::Pair ids;
        Collider* a;
        Collider* b;
        // The ids' order, written out: cheaper than the pair's three-way comparison.
        friend bool operator<(const Candidate& x, const Candidate& y) {
            return x.ids.first < y.ids.first ||
                   (x.ids.first == y.ids.first && x.ids.second < y.ids.second);
        }
    };

    // How a step looks at a member: written since the last step as a turn of its own object
    // only, written otherwise, or listed only for the sweep to compare its box.
    enum Mark : uint8_t {
        kTurned = SceneObject::kTurned,
        kPlaced = SceneObject::kPlaced,
        kListed = 4
    };

    void DetectContacts();
    // Lists member k for this step's pass with the writes in `marks`.
    void MarkMember(uint32_t k, uint8_t marks);
    // Marks the colliders of a written object, and of every watched object below it.
    void MarkWritten(const SceneObject& o, uint8_t writes);
    // The box and shape state of member k this step, from its writes.
    void Enter(uint32_t k, uint8_t writes);
    // Whether the object's unit turns can go unseen (SceneObject::TurnBounded), after a look.
    void NoteTurnBounds(SceneObject& o);
    bool IsMember(const Collider& c) const {
        return c.member_ < colliders_.size() && colliders_[c.member_].collider == &c;
    }
    // The step's overlapping pairs, into candidates_; false when they are those of the last
    // step, found as they were (nothing that takes part changed in a way that could change a
    // pair), so no contact can begin.
    bool FindOverlaps();
    void Deliver(Collider& a, Collider& b);

    std::vector<RigidBody*> bodies_;  // enabled bodies; each leaves before it is freed
    struct Member {
        Collider* collider;
        bool tookPart = false;  // in the last step
        // The box of its last turning entry, which holds while only its own rotation is
        // written (the turn keeps its origin and its reach).
        bool turnBoxKnown = false;
        Aabb turnBox;
    };
    std::vector<Member> colliders_;                 // enabled colliders; likewise
    uint64_t memberChanges_ = 0;                    // counts Add and Remove of colliders
    uint64_t membersSwept_ = UINT64_MAX;            // memberChanges_ at the last step's sweep
    std::vector<PoseInterpolator*> interpolators_;  // likewise
    // Per-step values by the colliders' places in colliders_, kept between steps so the sweep
    // sees the boxes that stayed as they were.
    std::vector<Aabb> bounds_;  // the sweep's boxes; all NaN for one taking no part
    // How each collider's shape stands this step (not a character type, so that writing it does
    // not make the compiler read every other list again).
    enum class Shape : uint8_t {
        Kept,     // as in the last step, in which it took part too
        Changed,  // rebuilt, or new to the step
        Unbuilt,  // turning, its shape not built yet: bounds_ holds its sweep box
    };
    std::vector<Shape> shapes_;
    std::vector<uint8_t> marks_;         // Mark, by place; all 0 between steps
    std::vector<uint32_t> listed_;       // this step's marked places
    std::vector<uint32_t> changed_;      // places whose shape is Changed after the last step
    std::vector<SceneObject*> written_;  // the scene's pose writes, taken each step
    Scene* scene_ = nullptr;             // the members' scene
    std::vector<ContactTracker::Pair> overlapping_;
    std::vector<Candidate> candidates_;
    std::vector<Candidate> began_;
    SweepAndPrune sweep_;
    ContactTracker tracker_;
    uint64_t steps_ = 0;
};

}  // namespace engine

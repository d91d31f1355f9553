#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <limits>

#include "engine/core/Guard.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Overlap.h"
#include "engine/physics/PoseInterpolator.h"
#include "engine/physics/RigidBody.h"

namespace engine {

namespace {
ContactTracker::Id IdOf(const Collider& c) {
    return (static_cast<uint64_t>(c.Id().index) << 32) | c.Id().generation;
}

// The box of a collider that takes no part in a step: NaN pairs with none.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr Aabb kNoBox{Vector3(kNaN), Vector3(kNaN)};

bool TakesPart(const Collider& c) {
    const SceneObject& o = c.sceneObject();
    return !c.IsDestroyed() && !o.IsDestroyed() && o.activeInHierarchy() && c.isActiveAndEnabled();
}
}  // namespace

// Room for a busy track from the start, so the first runs' steps do not grow the lists.
PhysicsWorld::PhysicsWorld() {
    constexpr size_t kColliders = 512, kPairs = 1024;
    colliders_.reserve(kColliders);
    bounds_.reserve(kColliders);
    shapes_.reserve(kColliders);
    marks_.reserve(kColliders);
    listed_.reserve(kColliders);
    changed_.reserve(kColliders);
    written_.reserve(kColliders);
    overlapping_.reserve(kPairs);
    candidates_.reserve(kPairs);
    began_.reserve(kPairs);
}

void PhysicsWorld::Add(RigidBody& body) {
    if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) bodies_.push_back(&body);
}

void PhysicsWorld::Remove(RigidBody& body) {
    std::erase(bodies_, &body);
}

void PhysicsWorld::Add(Collider& collider) {
    const auto same = [&collider](const Member& m) { return m.collider == &collider; };
    if (std::find_if(colliders_.begin(), colliders_.end(), same) == colliders_.end()) {
        collider.member_ = static_cast<uint32_t>(colliders_.size());
        colliders_.push_back({&collider, false, false, Aabb{}});
        scene_ = collider.scene();
        ++memberChanges_;
    }
}

void PhysicsWorld::Remove(Collider& collider) {
    const auto same = [&collider](const Member& m) { return m.collider == &collider; };
    const auto it = std::find_if(colliders_.begin(), colliders_.end(), same);
    if (it != colliders_.end()) {
        collider.sceneObject().SetTurnBounded(false);
        for (auto later = colliders_.erase(it); later != colliders_.end(); ++later)
            --later->collider->member_;
    }
    tracker_.Remove(IdOf(collider));  // a later overlap begins anew
    ++memberChanges_;
}

void PhysicsWorld::Add(PoseInterpolator& interpolator) {
    if (std::find(interpolators_.begin(), interpolators_.end(), &interpolator) ==
        interpolators_.end()) {
        interpolators_.push_back(&interpolator);
    }
}

void PhysicsWorld::Remove(PoseInterpolator& interpolator) {
    std::erase(interpolators_, &interpolator);
}

void PhysicsWorld::BeginStep() {
    for (PoseInterpolator* i : interpolators_) {
        if (!i->IsDestroyed()) i->BeforeStep();
    }
}

void PhysicsWorld::Step(float dt) {
    ++steps_;
    for (RigidBody* body : bodies_) {
        if (!body->IsDestroyed()) body->Integrate(dt);
    }
    DetectContacts();
    for (PoseInterpolator* i : interpolators_) {
        if (!i->IsDestroyed()) i->AfterStep();
    }
}

void PhysicsWorld::SmoothPoses(float fraction) {
    for (PoseInterpolator* i : interpolators_) {
        if (!i->IsDestroyed()) i->Smooth(fraction);
    }
}

void PhysicsWorld::DetectContacts() {
    bool found = false;
    {
        // No component code runs until the contacts are delivered, so no pose changes before.
        const TransformPass pass;
        found = FindOverlaps();
    }
    if (!found) return;  // the tracker holds these pairs already: none began
    // In order, so the tracker need not sort them.
    std::sort(candidates_.begin(), candidates_.end());
    overlapping_.clear();
    for (const Candidate& c : candidates_)
        overlapping_.push_back(c.ids);

    // Take the began pairs first: delivering may deactivate colliders and change the tracker.
    began_.clear();
    for (const ContactTracker::Pair& p : tracker_.Update(overlapping_)) {
        auto it = std::lower_bound(candidates_.begin(), candidates_.end(),
                                   Candidate{p, nullptr, nullptr});
        if (it != candidates_.end() && it->ids == p) began_.push_back(*it);
    }
    for (const Candidate& c : began_) {
        if (TakesPart(*c.a) && TakesPart(*c.b)) Deliver(*c.a, *c.b);
    }
}

void PhysicsWorld::MarkMember(uint32_t k, uint8_t marks) {
    if (marks_[k] == 0) listed_.push_back(k);
    marks_[k] |= marks | kListed;
}

void PhysicsWorld::MarkWritten(const SceneObject& o, uint8_t writes) {
    if (o.WatchedHere()) {
        for (const auto& component : o.Components()) {
            if (!component->WatchesPose()) continue;
            const auto& c = static_cast<const Collider&>(*component);
            // A disabled collider is no member; its return makes the step look at all.
            if (IsMember(c)) MarkMember(c.member_, writes);
        }
    }
    if (!o.WatchedBelow()) return;
    // Whatever moved this object moved everything below it.
    for (const auto& child : o.Children()) {
        if (child->WatchedHere() || child->WatchedBelow()) MarkWritten(*child, kPlaced);
    }
}

void PhysicsWorld::Enter(uint32_t k, uint8_t writes) {
    Member& m = colliders_[k];
    const Collider& c = *m.collider;
    if (!TakesPart(c)) {
        bounds_[k] = kNoBox;
        shapes_[k] = Shape::Kept;
        m.tookPart = m.turnBoxKnown = false;
        c.sceneObject().SetTurnBounded(false);
        return;
    }
    if (writes == kTurned && m.turnBoxKnown && m.tookPart &&
        c.sceneObject().localRotation().IsUnit()) {
        bounds_[k] = m.turnBox;
        shapes_[k] = Shape::Unbuilt;
        return;
    }
    const Collider::Entry entry = c.EnterSweep(bounds_[k]);
    // A collider that skipped the last step has no pairs in the tracker to go by.
    shapes_[k] = entry == Collider::Entry::Turning              ? Shape::Unbuilt
                 : entry == Collider::Entry::Kept && m.tookPart ? Shape::Kept
                                                                : Shape::Changed;
    m.tookPart = true;
    m.turnBoxKnown = entry == Collider::Entry::Turning;
    if (m.turnBoxKnown) m.turnBox = bounds_[k];
    if (shapes_[k] == Shape::Changed) changed_.push_back(k);
    NoteTurnBounds(c.sceneObject());
}

void PhysicsWorld::NoteTurnBounds(SceneObject& o) {
    // Its unit turns need no look while every collider on it holds a turning box and nothing
    // below it is watched (a turn would move that).
    bool bounded = !o.WatchedBelow();
    for (size_t i = 0; bounded && i < o.Components().size(); ++i) {
        const Component& component = *o.Components()[i];
        if (!component.WatchesPose()) continue;
        const auto& c = static_cast<const Collider&>(component);
        if (IsMember(c)) bounded = colliders_[c.member_].turnBoxKnown;
    }
    o.SetTurnBounded(bounded);
}

bool PhysicsWorld::FindOverlaps() {
    const size_t count = colliders_.size();
    bounds_.resize(count);
    shapes_.resize(count);
    marks_.resize(count, 0);
    if (scene_) scene_->TakePoseWrites(written_);
    const bool sameMembers = membersSwept_ == memberChanges_;
    membersSwept_ = memberChanges_;
    bool moved = false;
    if (!sameMembers) {
        // Places moved: every member is looked at, as a newcomer would be.
        for (SceneObject* o : written_)
            o->TakePoseWriteKinds();
        changed_.clear();
        for (uint32_t k = 0; k < count; ++k)
            Enter(k, kPlaced);
        moved = sweep_.Update(bounds_);
    } else {
        // A shape changed in the last step is as it was now, unless written; one built by the
        // last pair phase has a new box for the sweep to compare.
        listed_.clear();
        // A turning one built then may have turned unseen since: it turns again.
        for (const uint32_t k : changed_) {
            if (shapes_[k] == Shape::Changed) {
                const Member& m = colliders_[k];
                if (m.turnBoxKnown && m.collider->sceneObject().TurnBounded()) {
                    shapes_[k] = Shape::Unbuilt;
                    bounds_[k] = m.turnBox;
                } else {
                    shapes_[k] = Shape::Kept;
                }
            }
            MarkMember(k, 0);
        }
        changed_.clear();
        for (SceneObject* o : written_)
            MarkWritten(*o, o->TakePoseWriteKinds());
        for (const uint32_t k : listed_) {
            const uint8_t writes = marks_[k] & (kTurned | kPlaced);
            marks_[k] = 0;
            if (writes != 0) Enter(k, writes);
        }
        moved = sweep_.Update(bounds_, listed_);
    }
    written_.clear();
    Aabb* bounds = bounds_.data();
    Shape* shapes = shapes_.data();

    // With the same members, the same sweep pairs and both sides of each as they were, every
    // pair overlaps as in the last step (the tracker's pairs, which are the last candidates):
    // a scene at rest finds its pairs without looking them up.
    const auto kept = [shapes](const SweepAndPrune::IndexPair& p) {
        return shapes[p.first] == Shape::Kept && shapes[p.second] == Shape::Kept;
    };
    if (!moved && sameMembers && std::all_of(sweep_.Pairs().begin(), sweep_.Pairs().end(), kept)) {
        return false;
    }

    // A turning collider builds its shape only when its sweep meets another box; its pairs
    // then face the test of exact bounds the sweep would have made, so the pairs are the same.
    const auto build = [this, bounds, shapes](uint32_t k) {
        if (shapes[k] != Shape::Unbuilt) return;
        const Collider& c = *colliders_[k].collider;
        c.RefreshWorldShape();
        bounds[k] = c.CachedBounds();
        shapes[k] = Shape::Changed;
        changed_.push_back(k);
    };
    candidates_.clear();
    for (const auto& [i, j] : sweep_.Pairs()) {
        Collider* a = colliders_[i].collider;
        Collider* b = colliders_[j].collider;
        if (&a->sceneObject() == &b->sceneObject()) continue;  // an object does not touch itself
        if (shapes[i] == Shape::Unbuilt || shapes[j] == Shape::Unbuilt) {
            build(i);
            build(j);
            if (!Overlaps(bounds[i], bounds[j])) continue;
        }
        ContactTracker::Pair ids{IdOf(*a), IdOf(*b)};
        // Two shapes that are as they were in the last step overlap as they did then (the
        // tracker forgets a collider's pairs when it leaves, and one that rejoins counts as
        // changed), so only pairs with a changed shape take the exact test.
        const bool overlap = shapes[i] != Shape::Kept || shapes[j] != Shape::Kept
                                 ? Overlaps(a->LastWorldShape(), b->LastWorldShape())
                                 : tracker_.IsTouching(ids.first, ids.second);
        if (!overlap) continue;
        if (ids.first > ids.second) {
            std::swap(ids.first, ids.second);
            std::swap(a, b);
        }
        candidates_.push_back({ids, a, b});
    }
    return true;
}

void PhysicsWorld::Deliver(Collider& a, Collider& b) {
    const bool trigger = a.isTrigger || b.isTrigger;
    RigidBody* bodyA = a.attachedRigidbody();
    RigidBody* bodyB = b.attachedRigidbody();
    if (!trigger && !bodyA && !bodyB) return;  // two static solids never collide

    auto notify = [&](Collider& self, Collider& other, RigidBody* otherBody) {
        SceneObject& o = self.sceneObject();
        const Collision collision{&other, &other.sceneObject(), otherBody};
        // Index loop: a contact call may add components.
        for (size_t i = 0; i < o.Components().size(); ++i) {
            Component& c = *o.Components()[i];
            if (!c.isActiveAndEnabled()) continue;
            if (trigger) {
                CallGuarded(c, "OnTriggerBegin", [&] { c.OnTriggerBegin(other); });
            } else {
                CallGuarded(c, "OnCollisionBegin", [&] { c.OnCollisionBegin(collision); });
            }
        }
    };
    notify(a, b, bodyB);
    if (TakesPart(a) && TakesPart(b)) notify(b, a, bodyA);
}

}  // namespace engine

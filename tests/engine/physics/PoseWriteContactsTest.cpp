// The physics step looks again only at colliders whose objects, or objects above them, were
// written since the last step. Each case writes poses, activity, parents or collider values
// between steps in a way the game does, and the contacts that begin must be those of testing
// every pair of shapes exactly each step: a write the step misses shows as a contact begun late,
// never, or too early.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Overlap.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/JsonFields.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using NamePair = std::pair<std::string, std::string>;

// Puts the lower name first, so a contact gives the same entry whichever side reports it: Wall
// with Car and Car with Wall both become {Car, Wall}.
NamePair Ordered(const std::string& a, const std::string& b) {
    return a < b ? NamePair{a, b} : NamePair{b, a};
}

// Collects the trigger contacts delivered to its object.
struct BeginLog : engine::Component {
    ENGINE_COMPONENT(BeginLog)
public:
    // Points at the fixture's set and is used unchecked, so it must be set before a contact can
    // begin. Both objects of a pair may report it; the set keeps one entry.
    std::set<NamePair>* began = nullptr;

protected:
    void OnTriggerBegin(engine::Collider& other) override {
        began->insert(Ordered(sceneObject().Name(), other.sceneObject().Name()));
    }
};

// Holds a scene, the colliders put in it and the contacts begun. Contacts are told apart by object
// name alone, so the objects of one case need different names.
struct Fixture {
    engine::Scene scene;
    // Plain pointers to components that belong to their objects. Colliders stay listed while
    // inactive, so a case must not destroy an object that has one.
    std::vector<engine::Collider*> colliders;
    std::set<NamePair> began;

    // The position is local to the parent, so a child's place in the world also depends on the
    // objects above it.
    SceneObject& Object(const char* name, Vector3 at, SceneObject* parent = nullptr) {
        SceneObject& o = scene.CreateObject(name, parent);
        o.SetLocalPosition(at);
        return o;
    }
    engine::BoxCollider& Box(SceneObject& o, Vector3 size) {
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        return Watched(o, box);
    }
    engine::SphereCollider& Sphere(SceneObject& o, float radius) {
        auto& sphere = o.AddComponent<engine::SphereCollider>();
        sphere.SetRadius(radius);
        return Watched(o, sphere);
    }
    // Both collider helpers end here, so each shape is a trigger, is reported and is part of the
    // exact test. An object with several colliders still gets a single log.
    template <class C>
    C& Watched(SceneObject& o, C& c) {
        c.isTrigger = true;
        if (!o.GetComponent<BeginLog>()) o.AddComponent<BeginLog>().began = &began;
        colliders.push_back(&c);
        return c;
    }

    // The pairs of distinct objects whose shapes overlap now, by testing every pair.
    std::set<NamePair> Overlapping() const {
        std::set<NamePair> pairs;
        for (size_t i = 0; i < colliders.size(); ++i) {
            for (size_t j = i + 1; j < colliders.size(); ++j) {
                const engine::Collider& a = *colliders[i];
                const engine::Collider& b = *colliders[j];
                // A deactivated collider takes part in no pair, so switching it back on inside
                // another shape counts as a new contact.
                if (!a.isActiveAndEnabled() || !b.isActiveAndEnabled()) continue;
                if (&a.sceneObject() == &b.sceneObject()) continue;
                if (engine::Overlaps(a.WorldShapeNow(), b.WorldShapeNow())) {
                    pairs.insert(Ordered(a.sceneObject().Name(), b.sceneObject().Name()));
                }
            }
        }
        return pairs;
    }
};

// The returned function holds references to objects in the fixture's scene, so the fixture must
// outlive it. State is set up once in build, and the writes then depend on the step number.
struct Case {
    const char* what;
    int steps;
    // Builds the scene; returns the writes made before each step.
    std::function<std::function<void(int step)>(Fixture&)> build;
};

constexpr float kTenDegrees = 10.0f;
// One step's turn about y: 36 of them make a full circle, so a 72-step case goes round twice.
const engine::Quaternion kSpin = engine::Euler({0, kTenDegrees, 0});

const Case kCases[] = {
    {"a parent moved between steps", 40,
     [](Fixture& f) {
         // The wall itself is never written. It touches the car while its centre is within 1 of z
         // 5, so contacts begin at step 7 (z 4.2) and, after the jump back to 0 at step 20, again
         // at step 27.
         SceneObject& section = f.Object("Section", {0, 0, 0});
         f.Box(f.Object("Wall", {0, 0, 0}, &section), {1, 1, 1});
         f.Sphere(f.Object("Car", {0, 0, 5}), 0.5f);
         return std::function<void(int)>([&section](int step) {
             section.SetLocalPosition({0, 0, float(step % 20) * 0.6f});
         });
     }},
    {"a grandparent moved between steps", 40,
     [](Fixture& f) {
         // The offsets -2 and 2 cancel, so the wall stands at the track's own z and meets the car
         // on the same steps as in the case above, with the write two levels up.
         SceneObject& track = f.Object("Track", {0, 0, 0});
         SceneObject& section = f.Object("Section", {0, 0, -2}, &track);
         f.Box(f.Object("Wall", {0, 0, 2}, &section), {1, 1, 1});
         f.Sphere(f.Object("Car", {0, 0, 5}), 0.5f);
         return std::function<void(int)>([&track](int step) {
             track.SetLocalPosition({0, 0, float(step % 20) * 0.6f});
         });
     }},
    {"a parent turned, its child carried round", 60,
     [](Fixture& f) {
         // At 9 degrees a step the arm swings from z 4 towards x 4, reaching the car at step 9 (81
         // degrees) and again one turn of 40 steps later, at step 49.
         SceneObject& hub = f.Object("Hub", {0, 0, 0});
         f.Box(f.Object("Arm", {0, 0, 4}, &hub), {0.5f, 0.5f, 0.5f});
         f.Sphere(f.Object("Car", {4, 0, 0}), 0.5f);
         return std::function<void(int)>([&hub](int step) {
             hub.SetLocalEulerAngles({0, float(step) * 9.0f, 0});
         });
     }},
    {"a spinning coin on a turned parent", 72,
     [](Fixture& f) {
         SceneObject& hub = f.Object("Hub", {0, 0, 0});
         SceneObject& coin = f.Object("Coin", {0, 0, 4}, &hub);
         f.Box(coin, {0.5f, 0.5f, 0.5f});
         f.Sphere(f.Object("Car", {4, 0, 0}), 0.5f);
         return std::function<void(int)>([&hub, &coin](int step) {
             coin.DeferLocalTurn(kSpin);  // its own turn keeps its box; the hub's moves it
             // The hub turns to 90 degrees at steps 6, 30 and 54, which carries the coin to the
             // car, and back to 0 at steps 18, 42 and 66.
             if (step % 12 == 6) hub.SetLocalEulerAngles({0, step % 24 < 12 ? 90.0f : 0.0f, 0});
         });
     }},
    {"a section mirrored and back", 30,
     [](Fixture& f) {
         SceneObject& section = f.Object("Section", {0, 0, 10});
         f.Box(f.Object("Barrier", {3, 0, 0}, &section), {1, 1, 1});
         f.Sphere(f.Object("Car", {-3, 0, 10}), 0.5f);
         return std::function<void(int)>([&section](int step) {
             // Each flip negates x, so the barrier goes from x 3 to x -3, where the car is, at
             // step 4, back at step 9 and over again at step 14.
             if (step % 5 == 4) {
                 const Vector3 s = section.localScale();
                 section.SetLocalScale({-s.x, s.y, s.z});
             }
         });
     }},
    {"a parent scaled: its child's place with it", 30,
     [](Fixture& f) {
         // At scale 2 the wall's centre moves from z 2 to z 4, onto the car, and its size doubles.
         // That holds for steps 5 to 9 of each ten.
         SceneObject& section = f.Object("Section", {0, 0, 0});
         f.Box(f.Object("Wall", {0, 0, 2}, &section), {0.5f, 0.5f, 0.5f});
         f.Sphere(f.Object("Car", {0, 0, 4}), 0.3f);
         return std::function<void(int)>(
             [&section](int step) { section.SetLocalScale(Vector3(step % 10 < 5 ? 1.0f : 2.0f)); });
     }},
    {"a spinning coin whose position is written", 72,
     [](Fixture& f) {
         SceneObject& coin = f.Object("Coin", {0, 0, 0});
         // Turned just 10 degrees from x, the arm's centre line passes 1.4 * sin 10 = 0.24 from
         // the car's centre, beyond the 0.2 that half its thickness and the car's radius cover
         // together. So the turn must be followed exactly, not only the place.
         f.Box(coin, {3, 0.2f, 0.2f});  // a long arm: only some turns reach the car
         f.Sphere(f.Object("Car", {1.4f, 0, 0}), 0.1f);
         return std::function<void(int)>([&coin](int step) {
             coin.DeferLocalTurn(kSpin);
             if (step % 24 == 12) coin.SetLocalPosition({0, 0, 20});  // away, spinning on
             if (step % 24 == 0) coin.SetLocalPosition({0, 0, 0});
         });
     }},
    {"a spinning coin under a moved section", 72,
     [](Fixture& f) {
         SceneObject& section = f.Object("Section", {0, 0, 0});
         SceneObject& coin = f.Object("Coin", {0, 0, 1}, &section);
         f.Box(coin, {3, 0.2f, 0.2f});
         f.Sphere(f.Object("Car", {1.4f, 0, 1}), 0.1f);
         return std::function<void(int)>([&section, &coin](int step) {
             coin.DeferLocalTurn(kSpin);
             // The section stands at 0 for 15 steps and 8 away for the next 15, so the arm can
             // line up with the car both in reach and out of it.
             section.SetLocalPosition({0, 0, step % 30 < 15 ? 0.0f : 8.0f});
         });
     }},
    {"a spinning coin whose collider grows", 72,
     [](Fixture& f) {
         SceneObject& coin = f.Object("Coin", {0, 0, 0});
         auto& box = f.Box(coin, {3, 0.2f, 0.2f});
         // The short arm reaches 1.5 and the long one 2.3, while the car begins at 2.1. Only the
         // grown box can touch it, and only when lined up.
         f.Sphere(f.Object("Car", {2.2f, 0, 0}), 0.1f);
         return std::function<void(int)>([&coin, &box](int step) {
             coin.DeferLocalTurn(kSpin);
             if (step % 20 == 10) box.SetSize({4.6f, 0.2f, 0.2f});
             if (step % 20 == 0) box.SetSize({3, 0.2f, 0.2f});
         });
     }},
    {"a collider deactivated, moved while inactive, re-activated", 30,
     [](Fixture& f) {
         SceneObject& gate = f.Object("Gate", {0, 0, 0});
         f.Box(gate, {1, 1, 1});
         f.Sphere(f.Object("Car", {0, 0, 0}), 0.5f);
         // The move falls on a step when the gate is off, so its new place must be picked up on
         // activation: the gate returns at z 5 at step 4, without contact, and at z 0 at step 10,
         // where one begins.
         return std::function<void(int)>([&gate](int step) {
             if (step % 6 == 2) gate.SetActive(false);
             if (step % 6 == 3) gate.SetLocalPosition({0, 0, step % 12 < 6 ? 5.0f : 0.0f});
             if (step % 6 == 4) gate.SetActive(true);
         });
     }},
    {"a section deactivated and re-activated under a moved parent", 30,
     [](Fixture& f) {
         SceneObject& track = f.Object("Track", {0, 0, 0});
         SceneObject& section = f.Object("Section", {0, 0, 0}, &track);
         f.Box(f.Object("Wall", {0, 0, 0}, &section), {1, 1, 1});
         f.Sphere(f.Object("Car", {0, 0, 0}), 0.5f);
         // Here the write lands on the track while the section below it is off. The wall comes
         // back at z 6 at step 5 and on the car at step 13.
         return std::function<void(int)>([&track, &section](int step) {
             if (step % 8 == 1) section.SetActive(false);
             if (step % 8 == 3) track.SetLocalPosition({0, 0, step % 16 < 8 ? 6.0f : 0.0f});
             if (step % 8 == 5) section.SetActive(true);
         });
     }},
    {"a collider re-parented between sections", 30,
     [](Fixture& f) {
         SceneObject& near = f.Object("Near", {0, 0, 0});
         SceneObject& far = f.Object("Far", {0, 0, 6});
         SceneObject& wall = f.Object("Wall", {0, 0, 0}, &far);
         f.Box(wall, {1, 1, 1});
         f.Sphere(f.Object("Car", {0, 0, 0}), 0.5f);
         // The wall starts under Far, goes to Near and the car at step 1, back at step 5 and to
         // Near again at step 9.
         return std::function<void(int)>([&near, &far, &wall](int step) {
             // Local values kept: the wall jumps with its new parent.
             if (step % 4 == 1) wall.SetParent(wall.Parent() == &far ? &near : &far, false);
         });
     }},
    {"a parent re-parented under a moved one", 30,
     [](Fixture& f) {
         SceneObject& rig = f.Object("Rig", {0, 0, 0});
         SceneObject& section = f.Object("Section", {0, 0, 0});
         f.Box(f.Object("Wall", {0, 0, 0}, &section), {1, 1, 1});
         f.Sphere(f.Object("Car", {0, 0, 3}), 0.5f);
         // After step 2 only the rig is written, so its moves must reach the wall through a link
         // made between steps. The wall meets the car at steps 4, 14 and 24, each time at z 2.4.
         return std::function<void(int)>([&rig, &section](int step) {
             if (step == 2) section.SetParent(&rig, false);
             rig.SetLocalPosition({0, 0, float(step % 10) * 0.6f});
         });
     }},
};

TEST(PoseWriteContacts, EveryWriteBeginsTheContactsOfTestingEveryPair) {
    for (const Case& c : kCases) {
        Fixture f;
        const std::function<void(int)> write = c.build(f);
        engine::PhysicsWorld& world = engine::PhysicsWorld::Of(f.scene);
        std::set<NamePair> before;
        int begins = 0;
        for (int step = 0; step < c.steps; ++step) {
            write(step);
            // Cleared before the step, so the set holds just what this step reports, to be
            // compared with the pairs that overlap now and did not before.
            f.began.clear();
            world.BeginStep();
            world.Step(0.02f);
            const std::set<NamePair> now = f.Overlapping();
            std::set<NamePair> expected;
            for (const NamePair& p : now) {
                if (!before.count(p)) expected.insert(p);
            }
            EXPECT_EQ(f.began, expected) << c.what << ", step " << step;
            if (f.began != expected) break;  // the first is what tells
            begins += static_cast<int>(expected.size());
            // Taken from the exact test, not from what was reported, so the expected contacts
            // never rest on the world's own answers.
            before = now;
        }
        // Each case has a single pair of shapes, so a second begin proves that the contact ended
        // in between. This guards against a case that passes because nothing happens.
        EXPECT_GE(begins, 2) << c.what << ": the case should begin, end and begin again";
    }
}

}  // namespace

// A copy's collider takes its values from the original through the field lists, which write
// after the visit: the copy must have them, and the step must see them.
TEST(PoseWriteContacts, ACopiedColliderKeepsItsValuesAndIsSeen) {
    Fixture f;
    SceneObject& wall = f.Object("Wall", {0, 0, 0});
    f.Box(wall, {1, 1, 12});
    f.Sphere(f.Object("Car", {0, 0, 15}), 0.5f);
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(f.scene);
    // This step comes before the copy is made, so the copy has to be noticed by a world that is
    // already running.
    world.Step(0.02f);
    ASSERT_TRUE(f.began.empty()) << "the original reaches z 6, the car starts at 14.5";

    SceneObject& copy = f.scene.Instantiate(wall, {0, 0, 13}, engine::kIdentity);
    // Needed before the next step, as the log writes through this pointer when the contact begins.
    copy.GetComponent<BeginLog>()->began = &f.began;  // not a designer field: not copied
    EXPECT_EQ(copy.GetComponent<engine::BoxCollider>()->size(), Vector3(1, 1, 12));
    world.Step(0.02f);
    EXPECT_EQ(f.began, (std::set<NamePair>{{"Car", "Wall"}})) << "the copy reaches from z 7 to 19";
}

// Values read onto a live collider through its field list (as a designer's data is) are seen
// by the next step like those set through the setters.
TEST(PoseWriteContacts, ValuesReadIntoALiveColliderAreSeen) {
    Fixture f;
    auto& wall = f.Box(f.Object("Wall", {0, 0, 0}), {1, 1, 1});
    f.Sphere(f.Object("Car", {0, 0, 5}), 0.5f);
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(f.scene);
    world.Step(0.02f);
    ASSERT_TRUE(f.began.empty());
    // The wall grows from reaching z 0.5 to reaching z 5, past the car's near side at 4.5. No pose
    // is written, so the new size alone must make the step look again.
    ASSERT_TRUE(engine::ReadJsonFields(nlohmann::json{{"size", {1, 1, 10}}}, wall));
    world.Step(0.02f);
    EXPECT_EQ(f.began, (std::set<NamePair>{{"Car", "Wall"}})) << "the wall now reaches z 5";
}

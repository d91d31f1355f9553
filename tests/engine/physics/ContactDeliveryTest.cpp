#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace {

struct ContactLog : engine::Component {
    ENGINE_COMPONENT(ContactLog)
public:
    std::vector<std::string> triggers, collisions;

protected:
    void OnTriggerBegin(engine::Collider& other) override {
        triggers.push_back(other.sceneObject().Name());
    }
    void OnCollisionBegin(const engine::Collision& c) override {
        collisions.push_back(c.sceneObject->Name());
    }
};

struct ContactScene : ::testing::Test {
    engine::Scene scene;

    engine::SceneObject& Box(const char* name, engine::Vector3 pos, bool trigger, bool body) {
        engine::SceneObject& o = scene.CreateObject(name);
        o.SetLocalPosition(pos);
        o.AddComponent<engine::BoxCollider>().isTrigger = trigger;
        if (body) o.AddComponent<engine::RigidBody>();
        o.AddComponent<ContactLog>();
        return o;
    }
    static ContactLog& Log(engine::SceneObject& o) { return *o.GetComponent<ContactLog>(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            scene.RunFrame(0.02f);
    }
};

}  // namespace

TEST_F(ContactScene, TriggerBeginsOnceForBothSidesAndAgainAfterLeaving) {
    engine::SceneObject& car = Box("Car", {0, 0, 0}, true, true);
    engine::SceneObject& coin = Box("Coin", {0, 0, 3.9f}, false, false);
    car.GetComponent<engine::RigidBody>()->SetVelocity({0, 0, 50});  // 1 unit per step
    Steps(2);
    EXPECT_TRUE(Log(car).triggers.empty());
    Steps(1);  // the unit boxes overlap from z = 3
    EXPECT_EQ(Log(car).triggers, (std::vector<std::string>{"Coin"}));
    EXPECT_EQ(Log(coin).triggers, (std::vector<std::string>{"Car"}));
    Steps(3);
    EXPECT_EQ(Log(car).triggers.size(), 1u) << "an overlap that goes on does not begin again";
    Steps(3);  // left at z > 4
    car.GetComponent<engine::RigidBody>()->SetVelocity({0, 0, -50});
    Steps(5);
    EXPECT_EQ(Log(car).triggers.size(), 2u) << "back into it: a new contact";
    EXPECT_TRUE(Log(car).collisions.empty());
}

TEST_F(ContactScene, SolidContactsNeedARigidBodyOnOneSide) {
    engine::SceneObject& a = Box("A", {0, 0, 0}, false, false);
    engine::SceneObject& b = Box("B", {0.5f, 0, 0}, false, false);
    Steps(2);
    EXPECT_TRUE(Log(a).collisions.empty()) << "two static solids";
    engine::SceneObject& c = Box("C", {0, 0.5f, 0}, false, true);
    Steps(1);
    EXPECT_THAT(Log(c).collisions, ::testing::UnorderedElementsAre("A", "B"));
    EXPECT_EQ(Log(a).collisions, (std::vector<std::string>{"C"}));
    EXPECT_TRUE(Log(b).triggers.empty());
}

TEST_F(ContactScene, DestroyedAndInactiveObjectsTakePartInNoContact) {
    engine::SceneObject& car = Box("Car", {0, 0, 0}, true, true);
    engine::SceneObject& gone = Box("Gone", {0, 0, 0.5f}, false, false);
    engine::SceneObject& off = Box("Off", {0, 0, -0.5f}, false, false);
    scene.Destroy(gone);
    off.SetActive(false);
    Steps(2);
    EXPECT_TRUE(Log(car).triggers.empty());
    off.SetActive(true);
    Steps(1);
    EXPECT_EQ(Log(car).triggers, (std::vector<std::string>{"Off"}));
}

TEST_F(ContactScene, CollidersFollowMirroredParents) {
    engine::SceneObject& section = scene.CreateObject("Section");
    engine::SceneObject& wall = scene.CreateObject("Wall", &section);
    wall.SetLocalPosition({4, 0, 10});
    wall.AddComponent<engine::BoxCollider>().SetSize({1, 1, 4});
    section.SetLocalScale({-1, 1, 1});
    engine::SceneObject& car = Box("Car", {-4, 0, 10}, true, true);
    Steps(1);
    EXPECT_EQ(Log(car).triggers, (std::vector<std::string>{"Wall"}));
}

// Two colliders that do not move keep their overlap from step to step without a new test; what
// changes between steps (a collider leaving and coming back, an object moved, a size changed)
// is tested again.
TEST_F(ContactScene, ShapesThatStayKeepTheirOverlapAndChangesAreSeen) {
    engine::SceneObject& a = Box("A", {0, 0, 0}, true, false);
    engine::SceneObject& b = Box("B", {0, 0, 0.5f}, false, false);
    engine::SceneObject& c = Box("C", {0, 0, 5}, false, false);
    Steps(3);
    EXPECT_EQ(Log(a).triggers, (std::vector<std::string>{"B"})) << "static triggers begin once";

    auto& collider = *b.GetComponent<engine::BoxCollider>();
    collider.SetEnabled(false);
    collider.SetEnabled(true);  // back before the next step: its pairs were forgotten
    Steps(1);
    EXPECT_EQ(Log(a).triggers, (std::vector<std::string>{"B", "B"}));

    c.SetLocalPosition(
        {c.localPosition().x, c.localPosition().y, 0.9f});  // moved into A between steps
    Steps(1);
    EXPECT_EQ(Log(a).triggers, (std::vector<std::string>{"B", "B", "C"}));

    b.SetLocalPosition({b.localPosition().x, b.localPosition().y, 3});  // out of A
    c.GetComponent<engine::BoxCollider>()->SetSize({1, 1, 0.1f});       // out of A by its size only
    Steps(1);
    b.SetLocalPosition({b.localPosition().x, b.localPosition().y, 0.5f});
    c.GetComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
    Steps(2);
    ASSERT_EQ(Log(a).triggers.size(), 5u) << "both back in A: both begin again";
    EXPECT_THAT(std::vector<std::string>(Log(a).triggers.begin() + 3, Log(a).triggers.end()),
                ::testing::UnorderedElementsAre("B", "C"));
}

// A spinning coin enters the sweep with the box its turn sweeps, kept from step to step while
// only its rotation changes; a change of its size or of its parent's pose must still be seen in
// the step it happens.
TEST_F(ContactScene, ASpinningCoinSeesItsSizeAndItsParentChange) {
    engine::SceneObject& section = scene.CreateObject("Section");
    engine::SceneObject& coin = scene.CreateObject("Coin", &section);
    auto& box = coin.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    coin.AddComponent<ContactLog>();
    Box("Car", {0, 3, 0}, false, true);  // above: a turn about the vertical keeps the heights
    const auto spin = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            coin.SetLocalRotation(glm::normalize(engine::Euler({0, 10, 0}) * coin.localRotation()));
            Steps(1);
        }
    };
    spin(3);
    EXPECT_TRUE(Log(coin).triggers.empty());
    box.SetSize({1, 6, 1});  // reaches the car
    spin(1);
    EXPECT_EQ(Log(coin).triggers, (std::vector<std::string>{"Car"}));
    box.SetSize({1, 1, 1});
    spin(2);
    section.SetLocalPosition({section.localPosition().x, 2.2f,
                              section.localPosition().z});  // the coin rises into the car
    spin(1);
    EXPECT_EQ(Log(coin).triggers, (std::vector<std::string>{"Car", "Car"}));
}

// A scene at rest takes its pairs from the last step without looking them up; whatever changes
// between two steps must still be seen in the next: a collider swapped for another in the same
// place (the count stays), an object switched off and on, one moved in.
TEST_F(ContactScene, AfterStepsAtRestTheFirstChangeIsSeen) {
    engine::SceneObject& a = Box("A", {0, 0, 0}, true, false);
    engine::SceneObject& b = Box("B", {0, 0, 0.5f}, false, false);
    engine::SceneObject& far = Box("Far", {0, 0, 9}, false, false);
    Steps(5);
    EXPECT_EQ(Log(a).triggers, (std::vector<std::string>{"B"}));

    b.GetComponent<engine::BoxCollider>()->SetEnabled(false);
    Box("D", {0, 0, -0.5f}, false, false);
    Steps(3);
    EXPECT_EQ(Log(a).triggers, (std::vector<std::string>{"B", "D"}));

    b.GetComponent<engine::BoxCollider>()->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(Log(a).triggers, (std::vector<std::string>{"B", "D", "B"}));
    a.SetActive(false);
    a.SetActive(true);
    Steps(3);
    ASSERT_EQ(Log(a).triggers.size(), 5u);
    EXPECT_THAT(std::vector<std::string>(Log(a).triggers.begin() + 3, Log(a).triggers.end()),
                ::testing::UnorderedElementsAre("B", "D"))
        << "A off and on between steps: both its pairs begin anew";

    far.SetLocalPosition({far.localPosition().x, far.localPosition().y, 0.2f});
    Steps(2);
    EXPECT_EQ(Log(a).triggers.back(), "Far");
    EXPECT_EQ(Log(a).triggers.size(), 6u);
}

// Deferred turns must read back as the very bits of turning at once, whichever way the rotation
// is read, and a write in between must win as it would have.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace {

using engine::LocalRotation;
using engine::Quaternion;

// Compares stored bytes rather than values, so 0 and -0 count as different while two NaNs with the
// same bits match. Passing a LocalRotation converts it to a Quaternion first, and that read
// applies its waiting turns.
bool SameBits(const Quaternion& a, const Quaternion& b) {
    return std::memcmp(&a, &b, sizeof(Quaternion)) == 0;
}

// The reference result: the turn goes on the left and the product is normalised after every step.
// Folding the turns into one larger turn would round differently and fail the bit comparison.
Quaternion TurnedAtOnce(Quaternion q, const Quaternion& turn, int times) {
    for (int i = 0; i < times; ++i)
        q = glm::normalize(turn * q);
    return q;
}

const Quaternion kSmallTurn = glm::angleAxis(glm::radians(3.6f), engine::Vector3(0, 1, 0));
const Quaternion kTiltedTurn =
    glm::angleAxis(glm::radians(-7.0f), glm::normalize(engine::Vector3(0.2f, 1, 0.1f)));

// Turns its object about the vertical every step, at once or deferred.
struct Turner : engine::Component {
    ENGINE_COMPONENT(Turner)
public:
    bool deferred = false;

protected:
    // Both branches put the same turn on the left and differ in when it is worked out. The at-once
    // formula has to stay that of TurnedAtOnce, or the two runs could touch in different steps.
    void OnPhysicsStep() override {
        engine::SceneObject& o = sceneObject();
        if (deferred) {
            o.DeferLocalTurn(kSmallTurn);
        } else {
            o.SetLocalRotation(glm::normalize(kSmallTurn * o.localRotation()));
        }
    }
};

struct Touches : engine::Component {
    ENGINE_COMPONENT(Touches)
public:
    int count = 0;

protected:
    void OnTriggerBegin(engine::Collider&) override { ++count; }
};

}  // namespace

TEST(LocalRotation, DeferredTurnsReadAsTheBitsOfTurningAtOnceInOrder) {
    struct Run {
        Quaternion turn;
        int times;
    };
    const std::vector<std::vector<Run>> cases = {
        {{kSmallTurn, 1}},
        {{kSmallTurn, 500}},
        {{kSmallTurn, 40}, {kTiltedTurn, 25}, {kSmallTurn, 3}},  // the turn changes in between
        {{Quaternion(2, 0, 0.5f, 0), 2}, {kSmallTurn, 10}},      // a turn that is no unit
    };
    for (size_t k = 0; k < cases.size(); ++k) {
        const Quaternion start = engine::Euler({20, 35, -5});
        LocalRotation deferred = start;
        Quaternion eager = start;
        // Both sides take the runs in the same order, since turns about different axes do not
        // commute. The third case has 40 + 25 + 3 = 68 turns waiting before the first read.
        for (const Run& run : cases[k]) {
            for (int i = 0; i < run.times; ++i)
                deferred.DeferTurn(run.turn);
            eager = TurnedAtOnce(eager, run.turn, run.times);
        }
        // Must come before the comparison, because reading the rotation leaves no turn waiting.
        // The second comparison below would differ if a read applied the turns again.
        EXPECT_TRUE(deferred.HasDeferredTurns()) << "case " << k;
        EXPECT_TRUE(SameBits(deferred, eager)) << "case " << k;
        EXPECT_FALSE(deferred.HasDeferredTurns()) << "case " << k << ": applied when read";
        EXPECT_TRUE(SameBits(deferred, eager)) << "case " << k << ": and only once";
    }
}

TEST(LocalRotation, AWriteDropsTheTurnsDeferredBeforeIt) {
    const Quaternion start = engine::Euler({0, 10, 0});
    // A write of the very value the turns started from must win too.
    for (const Quaternion written : {engine::Euler({0, 80, 0}), start}) {
        engine::Scene scene;
        engine::SceneObject& o = scene.CreateObject("Coin");
        o.SetLocalRotation(start);
        o.DeferLocalTurn(kSmallTurn);
        o.DeferLocalTurn(kSmallTurn);
        o.SetLocalRotation(written);
        o.DeferLocalTurn(kSmallTurn);
        // The two turns before the write are gone and the one after it counts. The object has no
        // parent, so its world rotation is its local one.
        EXPECT_TRUE(SameBits(o.Rotation(), TurnedAtOnce(written, kSmallTurn, 1)));
        // Rotate reads before it writes.
        o.DeferLocalTurn(kSmallTurn);
        o.Rotate({0, 5, 0});
        // Two turns are expected, the one deferred after the write and the one just added, then
        // the 5 degree step on the right with no normalising after it.
        EXPECT_TRUE(SameBits(o.localRotation(),
                             TurnedAtOnce(written, kSmallTurn, 2) * engine::Euler({0, 5, 0})));
    }
}

TEST(LocalRotation, EveryReaderSeesTheTurnsApplied) {
    engine::Scene scene;
    engine::SceneObject& section = scene.CreateObject("Section");
    section.SetLocalPosition({0, 0, 50});
    engine::SceneObject& coin = scene.CreateObject("Coin", &section);
    engine::SceneObject& mark = scene.CreateObject("Mark", &coin);
    mark.SetLocalPosition({0, 0, 1});
    EXPECT_EQ(mark.Position(), engine::Vector3(0, 0, 51));  // cached before the turns
    const Quaternion expected = TurnedAtOnce(engine::kIdentity, kSmallTurn, 25);  // 90 degrees
    const auto defer = [&] {
        for (int i = 0; i < 25; ++i)
            coin.DeferLocalTurn(kSmallTurn);
    };
    defer();
    EXPECT_TRUE(SameBits(coin.Rotation(), expected)) << "the world rotation";
    // Puts the coin back to its start, so that the next reader again meets exactly 25 waiting
    // turns.
    coin.SetLocalRotation(engine::kIdentity);
    defer();
    // A quarter turn carries the mark's local (0, 0, 1) to (1, 0, 0). If deferring on the parent
    // left the cached position valid, x would still be 0.
    EXPECT_NEAR(mark.Position().x, 1.0f, 1e-5f) << "a child's world pose";
    coin.SetLocalRotation(engine::kIdentity);
    defer();
    const engine::SceneObject& copy = scene.Instantiate(coin, &section);
    EXPECT_TRUE(SameBits(copy.localRotation(), expected)) << "a copy of the live object";
    Quaternion direct = coin.localRotation();  // the plain conversion
    EXPECT_TRUE(SameBits(direct, expected));
}

TEST(LocalRotation, IsUnitWithoutApplyingTurnsOnlyWhenTheyKeepItUnit) {
    LocalRotation unit = engine::Euler({0, 30, 0});
    unit.DeferTurn(kSmallTurn);
    EXPECT_TRUE(unit.IsUnit());
    EXPECT_TRUE(unit.HasDeferredTurns()) << "answered without applying them";

    LocalRotation scaled = Quaternion(2, 0, 0, 0);
    EXPECT_FALSE(scaled.IsUnit());
    // The product has length 2, and the normalising that ends a turn divides it back to 1.
    scaled.DeferTurn(kSmallTurn);
    EXPECT_TRUE(scaled.IsUnit()) << "the turn renormalises it";

    const float nan = std::numeric_limits<float>::quiet_NaN();
    LocalRotation broken = Quaternion(nan, 0, 0, 0);
    // Normalising cannot mend a NaN, so a waiting turn alone is not enough to answer true.
    broken.DeferTurn(kSmallTurn);
    EXPECT_FALSE(broken.IsUnit());
}

// A coin turned through deferred turns must meet the car in the same step as one turned at once:
// while its turning box meets nothing the turns wait, and when it does they are applied.
TEST(LocalRotation, ACoinWithDeferredTurnsTouchesInTheSameStepAsOneTurnedAtOnce) {
    // Returns the step of the first touch, or -1 after 400 steps, in which a car at speed 1 covers
    // 400 * 0.02 = 8 units and is well past the coin.
    const auto firstContact = [](bool deferred, bool& waited) {
        engine::Scene scene;
        engine::SceneObject& section = scene.CreateObject("Section");
        engine::SceneObject& coin = scene.CreateObject("Coin", &section);
        coin.SetLocalScale({0.9f, 0.9f, 0.15f});
        coin.AddComponent<engine::BoxCollider>().isTrigger = true;
        auto& turner = coin.AddComponent<Turner>();
        turner.deferred = deferred;
        engine::SceneObject& car = scene.CreateObject("Car");
        car.SetLocalPosition({0, 0, 3});
        car.AddComponent<engine::BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
        car.AddComponent<engine::RigidBody>().SetVelocity({0, 0, -1});
        auto& touches = car.AddComponent<Touches>();
        for (int step = 1; step <= 400; ++step) {
            scene.RunFrame(0.02f);
            // Asks the LocalRotation itself, as a conversion to Quaternion would apply the turns.
            // By step 50 the car has covered 1 of the 3 units between the centres.
            if (step == 50) waited = coin.localRotation().HasDeferredTurns();
            if (touches.count > 0) return step;
        }
        return -1;
    };
    bool waited = false;
    const int eager = firstContact(false, waited);
    // This also rules out -1, with which two runs that never touch would compare equal.
    ASSERT_GT(eager, 100) << "the car comes within reach of the turn after about 110 steps";
    // The call overwrites waited, so the check after it speaks of the deferred run.
    EXPECT_EQ(firstContact(true, waited), eager);
    EXPECT_TRUE(waited) << "the turns waited while nothing was near";
}

/*
 * Runs frames with a car that carries a trigger box and checks what a contact does, chosen by the
 * touched object's tag: end the run, puff, log damage, start an effect or call the object's own
 * reaction. HitScene builds the car already driving, Touching puts a tagged object on top of it,
 * and the next frame delivers the contact. The last test is separate and checks that the camera
 * follows its target along z alone.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "game/player/CameraFollow.h"
#include "game/player/PlayerHitDetection.h"
#include "game/track/EffectObject.h"
#include "game/track/ICollission.h"
#include "tests/support/CarScene.h"

namespace {

// An object's own reaction; records whether the car was still driving when it ran.
class Reaction : public engine::Component, public ICollission {
    ENGINE_COMPONENT(Reaction)
public:
    int calls = 0;
    bool carWasDriving = false;
    engine::Ref<PlayerController> car;
    void OnCollision() override {
        ++calls;
        // Sampled inside the callback, because after the frame a crash has already cleared
        // playerActive and the order could no longer be told.
        carWasDriving = car && car->playerActive;
    }
};

struct HitScene : test::CarScene {
    engine::ParticleEmitter* puff = nullptr;
    HitScene() {
        engine::SceneObject& carObject = car->sceneObject();
        auto& box = carObject.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.SetSize({1.6f, 1.0f, 3.0f});
        auto& hits = carObject.AddComponent<PlayerHitDetection>();
        puff = &scene.CreateObject("Puff").AddComponent<engine::ParticleEmitter>();
        hits.controller = car;
        hits.hitParticles = puff;
        // A crash before the run has started is ignored, so the rows that end the run need a car
        // that is already driving.
        Tap();  // driving
    }
    // An object on the car's spot, touched in the next physics step.
    engine::SceneObject& Touching(const std::string& tag, bool withReaction) {
        engine::SceneObject& o = scene.CreateObject("Thing");
        // Sharing the car's position makes the 2-unit cube overlap the car's box at once, without
        // having to drive into it.
        o.SetLocalPosition(car->sceneObject().Position());
        o.SetTag(tag);
        o.AddComponent<engine::BoxCollider>().SetSize({2, 2, 2});
        if (withReaction) o.AddComponent<Reaction>().car = car;
        return o;
    }
};

}  // namespace

TEST(PlayerHitDetection, SortsContactsByTagAndLetsTheObjectReactFirst) {
    struct Case {
        const char* tag;
        bool withReaction;
        bool reacts;
        bool endsRun;
        bool puffs;
        bool damageLogged;
    };
    // Tags match by exact case: "large object" and "boundary" get no reaction at all. A boundary
    // ends the run with or without a reaction, while a small object puffs and logs damage but lets
    // the run go on.
    const Case cases[] = {
        {"Small Object", true, true, false, true, true},
        {"Large Object", true, true, true, true, false},
        {"Boundary", false, false, true, true, false},
        {"Boundary", true, true, true, true, false},
        {"Collectable", true, true, false, false, false},
        {"Collectable", false, false, false, false, false},
        {"large object", true, false, false, false, false},
        {"boundary", true, false, false, false, false},
        {"Player", true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.tag << (c.withReaction ? " with" : " without") << " a reaction");
        HitScene s;
        engine::LogCapture log;
        engine::SceneObject& thing = s.Touching(c.tag, c.withReaction);
        s.Frames(1);
        // Null in the rows without a reaction; those check only the car, the puff and the log.
        if (auto* r = thing.GetComponent<Reaction>()) {
            EXPECT_EQ(r->calls, c.reacts ? 1 : 0);
            if (c.reacts) {
                EXPECT_TRUE(r->carWasDriving) << "the object reacts before the car";
            }
        }
        EXPECT_EQ(s.car->playerActive, !c.endsRun);
        EXPECT_EQ(s.puff->isPlaying(), c.puffs);
        EXPECT_EQ(log.Contains(engine::LogLevel::Info, "damage player"), c.damageLogged);
    }
}

TEST(PlayerHitDetection, EachEffectContactStartsItsOwnRoutine) {
    HitScene s;
    Effect oil("Oil");
    oil.maxSpeed = 2;
    oil.duration = 1;
    engine::SceneObject& patch = s.Touching("Effect", /*withReaction=*/true);
    patch.AddComponent<EffectObject>().effect = &oil;
    s.Frames(1);
    EXPECT_EQ(patch.GetComponent<Reaction>()->calls, 1);
    ASSERT_EQ(s.car->effects.size(), 1u);
    EXPECT_TRUE(s.car->effects[0].Running()) << "the box carries the started routine's handle";
    // The effect's maxSpeed is added to the car's 10: 10 + 2 = 12.
    EXPECT_FLOAT_EQ(s.car->curMaxSpeed, 12.0f);
    EXPECT_FALSE(s.puff->isPlaying()) << "a patch costs no puff";

    // Leaving and driving into the patch again stacks a second effect.
    patch.SetLocalPosition(
        {patch.localPosition().x, patch.localPosition().y, patch.localPosition().z + 20});
    // This frame lets the contact end. Without it the patch would be back on the car before any
    // step saw them apart, and no new contact would begin.
    s.Frames(1);
    // Read again, since the car has driven on since the first contact.
    patch.SetLocalPosition(s.car->sceneObject().Position());
    s.Frames(1);
    ASSERT_EQ(s.car->effects.size(), 2u);
    EXPECT_NE(s.car->effects[0], s.car->effects[1]);
    // Both effects count while they run: 10 + 2 + 2 = 14. Only a few frames have passed, well
    // inside the duration of 1.
    EXPECT_FLOAT_EQ(s.car->curMaxSpeed, 14.0f);
}

TEST(CameraFollow, SlidesAlongZOnlyAtItsDistanceBehindTheTarget) {
    engine::Scene scene;
    engine::SceneObject& target = scene.CreateObject("Car");
    target.SetLocalPosition({3, 1, 250});
    engine::SceneObject& camera = scene.CreateObject("Camera");
    camera.SetLocalPosition({-1, 5, 0});
    camera.SetLocalEulerAngles({20, 0, 0});
    auto& follow = camera.AddComponent<CameraFollow>();
    follow.target = &target;
    follow.distance = 10;
    scene.RunFrame(0.02f);  // the first frame's step comes before the first-frame calls
    scene.RunFrame(0.02f);
    // Only z follows: 250 - 10 = 240. The camera keeps its own x of -1 and y of 5.
    EXPECT_EQ(camera.Position(), engine::Vector3(-1, 5, 240));
    target.SetLocalPosition({-4, 0, 300});
    scene.RunFrame(0.02f);
    // The target also moved in x and y, which must not show: z is 300 - 10 = 290 and the rest
    // stays.
    EXPECT_EQ(camera.Position(), engine::Vector3(-1, 5, 290));
    EXPECT_NEAR(camera.LocalEulerAngles().x, 20.0f, 1e-4f) << "the camera never turns";
}

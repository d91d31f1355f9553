/*
 * Runs a particle emitter inside a small real scene and checks where its sprites are after a known
 * time. Sparks builds the scene with one object and one emitter; a test then adjusts the emitter,
 * calls Play to release the burst, advances with Frames and reads sprites back. Settings that
 * shape the burst must be in place before Play.
 */
#include "engine/render/ParticleEmitter.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/Random.h"

namespace {
// Frames of 0.125 s, so that particle ages are exact.
struct Sparks {
    engine::Scene scene;
    engine::SceneObject* object = nullptr;
    engine::ParticleEmitter* emitter = nullptr;
    explicit Sparks(const char* name = "Sparks") {
        scene.BeginLoad();
        object = &scene.CreateObject(name);
        emitter = &object->AddComponent<engine::ParticleEmitter>();
        // With no steady rate the particles all come from the burst at Play, so they share one age
        // and any sprite can stand for the rest.
        emitter->rate = 0;
        emitter->burst = 20;
        emitter->lifetime = 1;
        // No spread makes the direction exact, so positions can be worked out by hand; tests about
        // directions widen it.
        emitter->spread = 0;
        emitter->startSpeed = 4;
        scene.EndLoad();
    }
    void Frames(int n, float dt = 0.125f) {
        for (int i = 0; i < n; ++i)
            scene.RunFrame(dt);
    }
};

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}
}  // namespace

TEST(ParticleEmitter, ParticlesLeaveAlongTheObjectsUpAxisAndFadeAndShrink) {
    Sparks s;
    s.object->SetLocalPosition({1, 2, 3});
    s.object->SetLocalEulerAngles({0, 0, 90});  // up turns to -x
    s.emitter->startSize = 1;
    s.emitter->endSize = 0;
    s.emitter->Play();
    ExpectNear(s.emitter->SpriteAt(0).position, {1, 2, 3});
    s.Frames(2);  // 0.25 s at 4 units/s
    const engine::ParticleEmitter::Sprite sprite = s.emitter->SpriteAt(0);
    // 4 units/s for 0.25 s is 1 unit along -x, from x = 1 to 0. A quarter of the 1 s lifetime has
    // passed, so size and fade are both 1 - 0.25 = 0.75.
    ExpectNear(sprite.position, {0, 2, 3});
    EXPECT_FLOAT_EQ(sprite.size, 0.75f);
    EXPECT_FLOAT_EQ(sprite.fade, 0.75f);
}

TEST(ParticleEmitter, GravityGivesTheSamePathWhateverTheFrameRate) {
    Sparks coarse, fine;
    for (Sparks* s : {&coarse, &fine}) {
        s->emitter->startSpeed = 0;
        s->emitter->gravity = 8;
        s->emitter->Play();
    }
    // Both runs last 0.5 s. Adding up speed step by step would give a drop of 1.5 in the coarse
    // run and 1.125 in the fine one, so agreement at 1 needs the position to follow from age.
    coarse.Frames(2, 0.25f);
    fine.Frames(8, 0.0625f);
    ExpectNear(coarse.emitter->SpriteAt(0).position, {0, -1, 0});  // ½·8·0.5²
    ExpectNear(fine.emitter->SpriteAt(0).position, {0, -1, 0});
}

TEST(ParticleEmitter, WorldSpaceParticlesStayBehindLocalOnesTravelWithTheObject) {
    Sparks world, local;
    local.emitter->worldSpace = false;
    for (Sparks* s : {&world, &local}) {
        s->emitter->startSpeed = 0;
        s->emitter->Play();
        // Moved after Play, so the particles were born at the origin. With no start speed, any
        // displacement comes from following the object.
        s->object->SetLocalPosition({5, 0, 0});
        s->Frames(1);
    }
    ExpectNear(world.emitter->SpriteAt(0).position, {0, 0, 0});
    ExpectNear(local.emitter->SpriteAt(0).position, {5, 0, 0});
}

TEST(ParticleEmitter, DirectionsStayInsideTheSpreadCone) {
    Sparks s;
    s.emitter->burst = 200;
    s.emitter->maxParticles = 200;
    s.emitter->spread = 30;
    s.emitter->Play();
    // A direction is read from the position, and at birth that is the origin, which cannot be
    // normalised.
    s.Frames(1);
    const float cosLimit = std::cos(30.0f * 3.14159265f / 180.0f);
    float lowest = 1;
    bool sideways = false;
    s.emitter->ForEachSprite([&](const engine::ParticleEmitter::Sprite& sprite) {
        const engine::Vector3 dir = glm::normalize(sprite.position);
        // The object is not turned, so dir.y is the cosine of the angle from its up axis. The
        // limit is cos 30° = 0.866, and falling below 0.95 takes an angle over about 18°.
        lowest = std::min(lowest, dir.y);
        sideways = sideways || std::abs(dir.x) > 0.1f;
    });
    EXPECT_GE(lowest, cosLimit - 1e-4f);
    EXPECT_LT(lowest, 0.95f);  // the cone is used, not only its axis
    EXPECT_TRUE(sideways);
}

TEST(ParticleEmitter, SparksRepeatForASeedAndLeaveTheSharedSequenceAlone) {
    auto firstSpark = [](const char* name) {
        engine::Random::Seed(7);
        // Noted before the emitter exists, so a shared random number drawn while creating, playing
        // or running it would show as a changed state.
        const auto shared = engine::Random::State();
        Sparks s(name);
        s.emitter->spread = 60;
        s.emitter->Play();
        s.Frames(1);
        EXPECT_EQ(engine::Random::State(), shared);
        return s.emitter->SpriteAt(0).position;
    };
    ExpectNear(firstSpark("Left Wheel"), firstSpark("Left Wheel"));
    // The shared seed is 7 in both calls, so only the object's name can make the two sparks
    // differ.
    EXPECT_GT(glm::distance(firstSpark("Left Wheel"), firstSpark("Right Wheel")), 1e-3f);
}

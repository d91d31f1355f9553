/*
 * Counts the live particles of a visual effect as frames pass, for bursts, a steady rate, a
 * capacity limit and automatic start. Play spawns the burst at once; later frames add particles
 * from the rate and remove those whose lifetime is over.
 */
#include "engine/render/VisualEffect.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"

namespace {
// Frames of 0.125 s, so that particle ages are exact.
struct Effect {
    engine::Scene scene;
    engine::VisualEffect* fx = nullptr;
    explicit Effect(bool playOnEnable = false) {
        scene.BeginLoad();
        fx = &scene.CreateObject("Fx").AddComponent<engine::VisualEffect>();
        fx->lifetime = 0.5f;
        // Set before EndLoad, since the effect may start playing there without any frame being
        // run.
        fx->playOnEnable = playOnEnable;
        fx->burstCount = 10;
        scene.EndLoad();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.RunFrame(0.125f);
    }
};
}  // namespace

TEST(VisualEffect, ABurstLivesItsLifetimeThenRunsOut) {
    Effect e;
    EXPECT_EQ(e.fx->aliveParticleCount(), 0);
    e.fx->Play();
    EXPECT_TRUE(e.fx->isPlaying());
    EXPECT_EQ(e.fx->aliveParticleCount(), 10);
    e.Frames(3);  // 0.375 s
    EXPECT_EQ(e.fx->aliveParticleCount(), 10);
    // A particle is gone once its age equals the lifetime: 4 × 0.125 s is exactly 0.5 s.
    e.Frames(1);  // 0.5 s
    EXPECT_EQ(e.fx->aliveParticleCount(), 0);
}

TEST(VisualEffect, ARateKeepsParticlesComingUntilStop) {
    Effect e;
    e.fx->burstCount = 0;
    e.fx->spawnRate = 16;  // two per frame
    e.fx->Play();
    e.Frames(20);
    // Steady state: the particles of the last four frames are alive.
    EXPECT_EQ(e.fx->aliveParticleCount(), 8);
    e.fx->Stop();
    EXPECT_FALSE(e.fx->isPlaying());
    e.Frames(2);
    // Stop ends spawning but leaves living particles to age, so two of the four batches of two
    // remain.
    EXPECT_EQ(e.fx->aliveParticleCount(), 4);
    e.Frames(2);
    EXPECT_EQ(e.fx->aliveParticleCount(), 0);
}

TEST(VisualEffect, CapacityBoundsSpawningButNotASetCount) {
    Effect e;
    e.fx->capacity = 4;
    e.fx->Play();
    // The burst asks for 10, but the capacity lets only 4 through.
    EXPECT_EQ(e.fx->aliveParticleCount(), 4);
    e.fx->SetAliveParticleCount(12);
    EXPECT_EQ(e.fx->aliveParticleCount(), 12);
    e.Frames(4);
    EXPECT_EQ(e.fx->aliveParticleCount(), 0);
}

TEST(VisualEffect, PlayOnEnablePlaysWhenTheSceneStarts) {
    Effect e(true);
    EXPECT_TRUE(e.fx->isPlaying());
    EXPECT_EQ(e.fx->aliveParticleCount(), 10);
}

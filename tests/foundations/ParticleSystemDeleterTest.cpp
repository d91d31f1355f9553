/*
 * Runs a small scene in fixed 0.125 s frames and checks in which frame a deleter component removes
 * its object. EffectScene builds the object with an emitter, an effect, both or neither, and adds
 * the deleter last. A test then starts the playback it wants and steps the scene with
 * RemovedAfter, which reports the frame of removal. The raw component pointers are read only while
 * the object is still there, since nothing in the fixture clears them.
 */
#include "foundations/ParticleSystemDeleter.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/VisualEffect.h"

using Thornquill::ParticleSystemDeleter;

namespace {

enum class Kind { None, Emitter, Effect, Both };

// An effect object with the deleter; 0.125 s frames keep particle ages exact.
struct EffectScene {
    engine::Scene scene;
    engine::Ref<engine::SceneObject> object;
    engine::ParticleEmitter* emitter = nullptr;
    engine::VisualEffect* effect = nullptr;
    ParticleSystemDeleter* deleter = nullptr;

    explicit EffectScene(Kind kind) {
        scene.BeginLoad();
        engine::SceneObject& o = scene.CreateObject("Burst");
        object = &o;
        if (kind == Kind::Emitter || kind == Kind::Both) {
            emitter = &o.AddComponent<engine::ParticleEmitter>();
            // With a rate of 0 the emitter makes no steady stream; a test has to ask for a burst
            // or set another rate.
            emitter->rate = 0;
            emitter->lifetime = 0.5f;
        }
        if (kind == Kind::Effect || kind == Kind::Both) {
            effect = &o.AddComponent<engine::VisualEffect>();
            effect->lifetime = 0.5f;
        }
        deleter = &o.AddComponent<ParticleSystemDeleter>();
        scene.EndLoad();
    }
    // The frame (1 based) in whose end the object was removed, or 0 if it survived `frames`.
    int RemovedAfter(int frames) {
        for (int i = 1; i <= frames; ++i) {
            scene.RunFrame(0.125f);
            // The reference reads as null once the object is gone. Frames count from 1 in each
            // call, so the result is relative to that call and not to the start of the scene.
            if (!object) return i;
        }
        return 0;
    }
};

}  // namespace

TEST(ParticleSystemDeleter, NothingToWatchOrNothingPlayedKeepsTheObject) {
    for (Kind kind : {Kind::None, Kind::Emitter, Kind::Effect, Kind::Both}) {
        SCOPED_TRACE(static_cast<int>(kind));
        EffectScene s(kind);
        // 40 frames are 5 s, ten particle lifetimes, with no Play call at all.
        EXPECT_EQ(s.RemovedAfter(40), 0);
        EXPECT_FALSE(s.deleter->hasPlayed);
    }
}

TEST(ParticleSystemDeleter, AOneOffEffectGoesInTheFrameItsParticlesRunOut) {
    // A burst of 0.5 s is alive for frames 1 to 3 and gone in frame 4, whichever kind plays it
    // (the emitter's emission, 0.25 s, ends well before its particles do).
    for (Kind kind : {Kind::Emitter, Kind::Effect, Kind::Both}) {
        SCOPED_TRACE(static_cast<int>(kind));
        EffectScene s(kind);
        if (s.emitter) {
            s.emitter->burst = 5;
            s.emitter->duration = 0.25f;
            s.emitter->Play();
        }
        if (s.effect) {
            s.effect->burstCount = 5;
            s.effect->Play();
            // Stopping right after Play must not cut the burst short: its particles still live out
            // their 0.5 s.
            s.effect->Stop();
        }
        EXPECT_EQ(s.RemovedAfter(3), 0);
        EXPECT_TRUE(s.deleter->hasPlayed);
        // One more frame makes four in total, 4 * 0.125 = 0.5 s; the new call counts it as 1.
        EXPECT_EQ(s.RemovedAfter(1), 1);
    }
}

TEST(ParticleSystemDeleter, AnEffectThatKeepsMakingParticlesStays) {
    EffectScene emitter(Kind::Emitter);
    emitter.emitter->rate = 16;
    emitter.emitter->loop = true;
    emitter.emitter->Play();
    EXPECT_EQ(emitter.RemovedAfter(80), 0);
    EXPECT_TRUE(emitter.deleter->hasPlayed);

    EffectScene effect(Kind::Effect);
    effect.effect->spawnRate = 16;
    effect.effect->Play();
    EXPECT_EQ(effect.RemovedAfter(80), 0);
    effect.effect->Stop();
    // Particles made just before the stop still have 0.5 s to live, so removal comes 4 frames
    // later.
    EXPECT_EQ(effect.RemovedAfter(8), 4);
}

TEST(ParticleSystemDeleter, AnEffectStartedLateIsWatchedFromThen) {
    EffectScene s(Kind::Effect);
    EXPECT_EQ(s.RemovedAfter(10), 0);
    s.effect->SetAliveParticleCount(3);
    // The count is set without Play, after 10 idle frames, and the removal still follows 4 frames
    // later.
    EXPECT_EQ(s.RemovedAfter(10), 4);
}

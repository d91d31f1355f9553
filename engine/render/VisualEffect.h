// VisualEffect: a GPU-style particle effect as the game sees it, something that plays and has a
// number of live particles. Play spawns `burstCount` particles at once and then `spawnRate` per
// second until Stop; every particle lives `lifetime` seconds of scaled time, so after Stop the
// count runs down to 0. Storage is fixed at `capacity` particles when the effect is created.
//
//   auto& fx = object.AddComponent<engine::VisualEffect>();
//   fx.burstCount = 30;  fx.spawnRate = 0;  fx.Play();
//   if (fx.aliveParticleCount() == 0) ...            // played out
//   fx.SetAliveParticleCount(5);                      // tests: five fresh particles
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/ParticlePool.h"

namespace engine {

class VisualEffect : public Component {
    ENGINE_COMPONENT(VisualEffect)
public:
    int32_t burstCount = 0;   // particles spawned by Play
    float spawnRate = 0;      // particles per second while playing
    float lifetime = 1;       // seconds each particle lives
    int32_t capacity = 1024;  // live particles at most
    bool playOnEnable = false;

    void Play();
    // Ends spawning; live particles run out by themselves.
    void Stop();
    bool isPlaying() const { return playing_; }
    int32_t aliveParticleCount() const { return pool_.Count(); }
    // Replaces the live particles with `count` new ones (not limited by capacity).
    void SetAliveParticleCount(int32_t count);

    void Fields(FieldVisitor& v) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    ParticlePool pool_;
    bool playing_ = false;
};

}  // namespace engine

/*
 * Drives a particle pool: Play adds a burst and restarts the emission count, and each frame ages
 * the particles and, while playing, emits more at the spawn rate.
 */
#include "engine/render/VisualEffect.h"

#include "engine/reflect/FieldVisitor.h"
#include "engine/time/Time.h"

namespace engine {

void VisualEffect::Fields(FieldVisitor& v) {
    Visit(v, "burstCount", burstCount);
    Visit(v, "spawnRate", spawnRate);
    Visit(v, "lifetime", lifetime);
    Visit(v, "capacity", capacity);
    Visit(v, "playOnEnable", playOnEnable);
}

void VisualEffect::OnCreate() {
    pool_.Reserve(capacity);  // once, so that spawning never allocates during a frame
}

void VisualEffect::OnEnable() {
    if (playOnEnable) Play();
}

void VisualEffect::Play() {
    playing_ = true;
    pool_.ResetEmission();
    // Particles from an earlier play stay alive and take up room: with 1010 alive and a capacity
    // of 1024, a burst of 30 adds 14.
    pool_.Spawn(burstCount, lifetime, capacity);
}

void VisualEffect::Stop() {
    playing_ = false;
}

void VisualEffect::SetAliveParticleCount(int32_t count) {
    pool_.SetCount(count, lifetime);
}

void VisualEffect::OnFrame() {
    const float dt = Time::DeltaTime();
    // Ageing comes before emission so that new particles do not lose this frame's time, and it
    // goes on after Stop.
    pool_.Age(dt);
    if (playing_) pool_.Emit(spawnRate, dt, lifetime, capacity);
}

}  // namespace engine

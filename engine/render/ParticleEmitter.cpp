#include "engine/render/ParticleEmitter.h"

#include "engine/time/Time.h"

namespace engine {

void ParticleEmitter::Fields(FieldVisitor& v) {
    Visit(v, "rate", rate);
    Visit(v, "burst", burst);
    Visit(v, "lifetime", lifetime);
    Visit(v, "duration", duration);
    Visit(v, "loop", loop);
    Visit(v, "playOnAwake", playOnAwake);
    Visit(v, "maxParticles", maxParticles);
}

void ParticleEmitter::OnCreate() {
    pool_.Reserve(maxParticles);
    if (playOnAwake) Play();
}

void ParticleEmitter::Play() {
    pool_.Reserve(maxParticles);
    playing_ = true;
    playTime_ = 0;
    pool_.ResetEmission();
    pool_.Spawn(burst, lifetime, maxParticles);
}

void ParticleEmitter::Stop() {
    playing_ = false;
}

void ParticleEmitter::Clear() {
    pool_.Clear();
}

void ParticleEmitter::OnFrame() {
    const float dt = Time::DeltaTime();
    pool_.Age(dt);
    if (!playing_) return;
    playTime_ += dt;
    pool_.Emit(rate, dt, lifetime, maxParticles);
    if (!loop && playTime_ >= duration) playing_ = false;
}

}  // namespace engine

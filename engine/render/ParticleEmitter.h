// ParticleEmitter: emits particles at a rate for a duration (or in a loop), plus an optional
// burst on play; each particle lives `lifetime` seconds of scaled time. The simulation keeps
// only what the game reads (how many particles are alive), with fixed storage.
//
//   emitter.Play();  emitter.isPlaying();  emitter.particleCount();  emitter.Stop();
//   emitter.Clear();                       // removes the live particles at once
//
// ParticleRenderer holds the mesh and material each particle is drawn with.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Assets.h"
#include "engine/render/ParticlePool.h"

namespace engine {

class ParticleEmitter : public Component {
    ENGINE_COMPONENT(ParticleEmitter)
public:
    float rate = 20;     // particles per second while playing
    int burst = 0;       // particles emitted at once on Play
    float lifetime = 1;  // seconds each particle lives
    float duration = 1;  // seconds of emission per play when not looping
    bool loop = false;
    bool playOnAwake = false;
    int maxParticles = 256;

    void Play();
    // Ends emission; live particles run out by themselves.
    void Stop();
    void Clear();
    bool isPlaying() const { return playing_; }
    int particleCount() const { return pool_.Count(); }

    void Fields(FieldVisitor& v) override;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    ParticlePool pool_;
    float playTime_ = 0;
    bool playing_ = false;
};

class ParticleRenderer : public Component {
    ENGINE_COMPONENT(ParticleRenderer)
public:
    Ref<Mesh> mesh;
    Ref<Material> material;
    void Fields(FieldVisitor& v) override {
        Visit(v, "mesh", mesh);
        Visit(v, "material", material);
    }
};

}  // namespace engine

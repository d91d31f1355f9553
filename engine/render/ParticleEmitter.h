// ParticleEmitter: emits particles at a rate for a duration (or in a loop), plus an optional
// burst on play; each particle lives `lifetime` seconds of scaled time. Particles start at the
// object's world position, moving at `startSpeed` in a random direction within `spread` degrees
// of the object's up axis, fall with `gravity`, shrink or grow from `startSize` to `endSize`
// and fade from `color` to transparent. Storage is fixed at `maxParticles`.
//
//   emitter.Play();  emitter.isPlaying();  emitter.particleCount();  emitter.Stop();
//   emitter.Clear();                       // removes the live particles at once
//   ParticleEmitter::Sprite s = emitter.SpriteAt(0);   // where and how to draw particle 0
//
// ParticleRenderer holds the mesh and material each particle is drawn with.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/platform/Random.h"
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

    float startSpeed = 2;     // units per second
    float spread = 30;        // half-angle in degrees of the cone about the object's up axis
    float startSize = 0.3f;   // world units across, when new...
    float endSize = 0.1f;     // ...and when it runs out
    float gravity = 0;        // units per second², pulling towards world -y
    Color color{1, 1, 1, 1};  // start colour; alpha fades to 0 over a particle's life
    // World space: particles stay where they were emitted while the object moves. Otherwise
    // they live in the object's frame (its position and rotation) and travel with it.
    bool worldSpace = true;

    void Play();
    // Ends emission; live particles run out by themselves.
    void Stop();
    void Clear();
    bool isPlaying() const { return playing_; }
    int particleCount() const { return pool_.Count(); }

    // A live particle as drawn: world position, size across, and the colour's fade (1 new,
    // 0 expired). i in [0, particleCount()).
    struct Sprite {
        Vector3 position{0.0f};
        float size = 0;
        float fade = 0;
    };
    Sprite SpriteAt(int i) const;
    // f(const Sprite&) for every live particle, oldest first.
    template <class F>
    void ForEachSprite(F&& f) const {
        const Frame frame = SimulationFrame();
        for (const Particle& p : pool_.Particles())
            f(MakeSprite(p, frame));
    }

    void Fields(FieldVisitor& v) override;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    // Where the particles' coordinates are measured from: the world, or the object.
    struct Frame {
        Vector3 origin{0.0f};
        Quaternion turn = kIdentity;
    };
    Frame SimulationFrame() const;
    Sprite MakeSprite(const Particle& p, const Frame& f) const;
    void Seed();
    auto Launcher();
    void Spawn(int n);
    Vector3 StartVelocity();

    ParticlePool pool_;
    RandomGenerator random_;
    float playTime_ = 0;
    bool playing_ = false;
    bool seeded_ = false;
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

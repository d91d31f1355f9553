#include "engine/render/ParticleEmitter.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

std::uint64_t HashName(std::string_view name) {
    std::uint64_t h = 14695981039346656037ULL;  // FNV-1a
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    return h;
}

}  // namespace

void ParticleEmitter::Fields(FieldVisitor& v) {
    Visit(v, "rate", rate);
    Visit(v, "burst", burst);
    Visit(v, "lifetime", lifetime);
    Visit(v, "duration", duration);
    Visit(v, "loop", loop);
    Visit(v, "playOnAwake", playOnAwake);
    Visit(v, "maxParticles", maxParticles);
    Visit(v, "startSpeed", startSpeed);
    Visit(v, "spread", spread);
    Visit(v, "startSize", startSize);
    Visit(v, "endSize", endSize);
    Visit(v, "gravity", gravity);
    Visit(v, "color", color);
    Visit(v, "worldSpace", worldSpace);
}

// Gives new particles their start: at the object, moving out of its up cone.
auto ParticleEmitter::Launcher() {
    const Vector3 at = worldSpace ? sceneObject().Position() : Vector3{0.0f};
    const Quaternion turn = worldSpace ? sceneObject().Rotation() : kIdentity;
    return [this, at, turn](Particle& p) {
        p.position = at;
        p.velocity = turn * StartVelocity();
    };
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
    Spawn(burst);
}

void ParticleEmitter::Stop() {
    playing_ = false;
}

void ParticleEmitter::Clear() {
    pool_.Clear();
}

void ParticleEmitter::OnFrame() {
    const float dt = Time::DeltaTime();
    if (pool_.Count() > 0) {
        Vector3 fall{0.0f, -gravity, 0.0f};
        if (!worldSpace) fall = glm::inverse(sceneObject().Rotation()) * fall;
        pool_.Age(dt, fall);
    }
    if (!playing_) return;
    playTime_ += dt;
    // The object's pose is read only on a frame that launches particles.
    if (const int n = pool_.TakeOwed(rate, dt, maxParticles); n > 0) Spawn(n);
    if (!loop && playTime_ >= duration) playing_ = false;
}

void ParticleEmitter::Spawn(int n) {
    pool_.Spawn(n, lifetime, maxParticles, Launcher());
}

// The emitter's own stream, so that particles never shift the game's shared sequence (which
// picks the track). It starts from the shared generator's state, read without drawing, mixed
// with the object's name: a run is the same for a seed, and emitters differ from each other.
void ParticleEmitter::Seed() {
    const RandomGenerator::StateData shared = Random::State();
    random_.Seed(shared.state ^ HashName(sceneObject().Name()), shared.increment >> 1u);
    seeded_ = true;
}

// Uniform over the spherical cap within `spread` of +y, in the object's frame.
Vector3 ParticleEmitter::StartVelocity() {
    if (!seeded_) Seed();
    const float cone = std::clamp(spread, 0.0f, 180.0f) * std::numbers::pi_v<float> / 180.0f;
    const float cosTheta = random_.Range(std::cos(cone), 1.0f);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = random_.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    return startSpeed * Vector3{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
}

ParticleEmitter::Frame ParticleEmitter::SimulationFrame() const {
    if (worldSpace) return {};
    return {sceneObject().Position(), sceneObject().Rotation()};
}

ParticleEmitter::Sprite ParticleEmitter::MakeSprite(const Particle& p, const Frame& f) const {
    const float t = p.Progress();
    return {f.origin + f.turn * p.position, startSize + (endSize - startSize) * t, 1.0f - t};
}

ParticleEmitter::Sprite ParticleEmitter::SpriteAt(int i) const {
    return MakeSprite(pool_.Particles()[static_cast<size_t>(i)], SimulationFrame());
}

}  // namespace engine

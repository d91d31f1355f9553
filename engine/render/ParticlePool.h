// ParticlePool: the live particles of one effect (position, velocity and the seconds each has
// left), in storage reserved up front, plus the emission owed by a rate between frames. Particle
// emitters and visual effects simulate with it; the renderer reads the particles back.
//
//   pool.Reserve(64);
//   pool.Spawn(8, 1.0f, 64, [](Particle& p) { p.velocity = {0, 2, 0}; });
//   pool.Age(dt, {0, -9.8f, 0});          // moves them, drops those that ran out
//   for (const Particle& p : pool.Particles()) ...
#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "engine/core/RecycledBlocks.h"
#include "engine/math/Math.h"

namespace engine {

struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    float left = 0;      // seconds still to live
    float lifetime = 0;  // seconds it was given
    // 0 when new, 1 when it runs out.
    float Progress() const {
        return lifetime > 0.0f ? std::clamp(1.0f - left / lifetime, 0.0f, 1.0f) : 1.0f;
    }
};

class ParticlePool {
public:
    struct NoInit {
        void operator()(Particle&) const {}
    };

    void Reserve(int capacity) { particles_.reserve(static_cast<size_t>(std::max(capacity, 0))); }
    int Count() const { return static_cast<int>(particles_.size()); }
    std::span<const Particle> Particles() const { return particles_; }
    void Clear() { particles_.clear(); }
    void ResetEmission() { owed_ = 0; }

    // Adds up to n particles living `lifetime` seconds, as far as `capacity` allows; `init`
    // gives each its start position and velocity (both zero otherwise).
    template <class Init = NoInit>
    void Spawn(int n, float lifetime, int capacity, Init&& init = {}) {
        const int room = std::max(capacity - Count(), 0);
        for (int i = std::clamp(n, 0, room); i > 0; --i) {
            Particle& p = particles_.emplace_back();
            p.left = p.lifetime = lifetime;
            init(p);
        }
    }
    // Ages every particle by dt, drops those that have run out and moves the rest under a
    // constant acceleration (exact for any dt, so the path does not depend on the frame rate).
    // One pass: the survivors close up as they move.
    void Age(float dt, Vector3 acceleration = Vector3{0.0f}) {
        const Vector3 drift = 0.5f * dt * dt * acceleration;
        const Vector3 gain = acceleration * dt;
        size_t kept = 0;
        for (Particle p : particles_) {
            p.left -= dt;
            if (p.left <= 0.0f) continue;
            p.position += p.velocity * dt + drift;
            p.velocity += gain;
            particles_[kept++] = p;
        }
        particles_.resize(kept);
    }
    // Takes what `rate` particles a second owe over dt, in whole particles; the fraction
    // carries to the next call.
    int TakeOwed(float rate, float dt, int capacity) {
        // Bounded (and NaN-free), so the conversion below is always defined.
        const float owed = owed_ + rate * dt;
        owed_ = owed > 0.0f ? std::min(owed, static_cast<float>(std::max(capacity, 0))) : 0.0f;
        const int n = static_cast<int>(owed_);
        owed_ -= static_cast<float>(n);
        return n;
    }
    // Emits what the rate owes (TakeOwed) with `init`.
    template <class Init = NoInit>
    void Emit(float rate, float dt, float lifetime, int capacity, Init&& init = {}) {
        Spawn(TakeOwed(rate, dt, capacity), lifetime, capacity, init);
    }
    // Sets the count directly (tests and tools): n fresh particles at the origin.
    void SetCount(int n, float lifetime) {
        Particle fresh;
        fresh.left = fresh.lifetime = lifetime;
        particles_.assign(static_cast<size_t>(std::max(n, 0)), fresh);
    }

private:
    // Recycled storage: an emitter of a section that spawns takes a pool a removed one left.
    std::vector<Particle, RecycledAllocator<Particle>> particles_;
    float owed_ = 0;  // emission owed by the rate, below one particle
};

}  // namespace engine

// ParticlePool: the live particles of one effect, kept as the seconds each has left, in storage
// reserved up front, plus the emission owed by a rate between frames. Particle emitters and
// visual effects simulate with it; the game reads only how many particles are alive.
#pragma once

#include <algorithm>
#include <vector>

namespace engine {

class ParticlePool {
public:
    void Reserve(int capacity) { ages_.reserve(static_cast<size_t>(std::max(capacity, 0))); }
    int Count() const { return static_cast<int>(ages_.size()); }
    void Clear() { ages_.clear(); }
    void ResetEmission() { owed_ = 0; }

    // Adds up to n particles living `lifetime` seconds, as far as `capacity` allows.
    void Spawn(int n, float lifetime, int capacity) {
        const int room = std::max(capacity - Count(), 0);
        ages_.insert(ages_.end(), static_cast<size_t>(std::clamp(n, 0, room)), lifetime);
    }
    // Ages every particle by dt and drops those that have run out.
    void Age(float dt) {
        for (float& age : ages_)
            age -= dt;
        std::erase_if(ages_, [](float age) { return age <= 0.0f; });
    }
    // Emits what `rate` particles a second owe over dt; the fraction carries to the next call.
    void Emit(float rate, float dt, float lifetime, int capacity) {
        // Bounded (and NaN-free), so the conversion below is always defined.
        const float owed = owed_ + rate * dt;
        owed_ = owed > 0.0f ? std::min(owed, static_cast<float>(std::max(capacity, 0))) : 0.0f;
        const int n = static_cast<int>(owed_);
        owed_ -= static_cast<float>(n);
        Spawn(n, lifetime, capacity);
    }
    // Sets the count directly (tests and tools).
    void SetCount(int n, float lifetime) {
        ages_.assign(static_cast<size_t>(std::max(n, 0)), lifetime);
    }

private:
    std::vector<float> ages_;  // seconds left per live particle
    float owed_ = 0;           // emission owed by the rate, below one particle
};

}  // namespace engine

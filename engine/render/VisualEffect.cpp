#include "engine/render/VisualEffect.h"

#include <algorithm>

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
    // Reserved once, so that spawning never allocates during a frame.
    ages_.reserve(static_cast<size_t>(std::max(capacity, 0)));
}

void VisualEffect::OnEnable() {
    if (playOnEnable) Play();
}

void VisualEffect::Play() {
    playing_ = true;
    pending_ = 0;
    Spawn(burstCount);
}

void VisualEffect::Stop() {
    playing_ = false;
}

void VisualEffect::SetAliveParticleCount(int32_t count) {
    ages_.assign(static_cast<size_t>(std::max(count, 0)), lifetime);
}

void VisualEffect::Spawn(int32_t count) {
    const int32_t room = std::max(capacity - aliveParticleCount(), 0);
    ages_.insert(ages_.end(), static_cast<size_t>(std::clamp(count, 0, room)), lifetime);
}

void VisualEffect::OnFrame() {
    const float dt = Time::DeltaTime();
    for (float& age : ages_)
        age -= dt;
    std::erase_if(ages_, [](float age) { return age <= 0.0f; });
    if (!playing_) return;
    // Bounded (and NaN-free), so that the conversion below is always defined.
    const float owed = pending_ + spawnRate * dt;
    pending_ = owed > 0.0f ? std::min(owed, static_cast<float>(std::max(capacity, 0))) : 0.0f;
    const auto n = static_cast<int32_t>(pending_);
    pending_ -= static_cast<float>(n);
    Spawn(n);
}

}  // namespace engine

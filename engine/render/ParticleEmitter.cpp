#include "engine/render/ParticleEmitter.h"

#include <algorithm>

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
    ages_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
    if (playOnAwake) Play();
}

void ParticleEmitter::Play() {
    if (ages_.capacity() < static_cast<size_t>(std::max(maxParticles, 0))) {
        ages_.reserve(static_cast<size_t>(maxParticles));
    }
    playing_ = true;
    playTime_ = 0;
    pending_ = 0;
    Emit(burst);
}

void ParticleEmitter::Stop() {
    playing_ = false;
}

void ParticleEmitter::Clear() {
    ages_.clear();
}

void ParticleEmitter::Emit(int n) {
    for (int i = 0; i < n && static_cast<int>(ages_.size()) < maxParticles; ++i) {
        ages_.push_back(lifetime);
    }
}

void ParticleEmitter::OnFrame() {
    const float dt = Time::DeltaTime();
    for (float& age : ages_)
        age -= dt;
    std::erase_if(ages_, [](float age) { return age <= 0.0f; });
    if (!playing_) return;
    playTime_ += dt;
    pending_ += rate * dt;
    const int n = static_cast<int>(pending_);
    pending_ -= static_cast<float>(n);
    Emit(n);
    if (!loop && playTime_ >= duration) playing_ = false;
}

}  // namespace engine

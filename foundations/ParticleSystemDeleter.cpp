#include "foundations/ParticleSystemDeleter.h"

#include "engine/core/Scene.h"
#include "engine/core/Template.h"

namespace Thornquill {

void ParticleSystemDeleter::OnCreate() {
    particleSystem = GetComponent<engine::ParticleEmitter>();
    visualEffect = GetComponent<engine::VisualEffect>();
}

// Playing: the emitter is not stopped and has live particles, or the visual effect has live
// particles. The engine's emitter reports that it no longer plays as soon as its emission ends,
// while the particles it made live on; it has stopped only once they are gone too. So for both
// kinds live particles alone decide, and an effect is never cut off while it is still visible.
bool ParticleSystemDeleter::IsPlaying() const {
    return (particleSystem && particleSystem->particleCount() > 0) ||
           (visualEffect && visualEffect->aliveParticleCount() > 0);
}

void ParticleSystemDeleter::OnEnable() {
    hasPlayed = false;  // a pooled copy plays again
}

void ParticleSystemDeleter::OnFrame() {
    if (!hasPlayed) {
        hasPlayed = IsPlaying();
        return;
    }
    if (!IsPlaying()) engine::Retire(sceneObject());
}

}  // namespace Thornquill

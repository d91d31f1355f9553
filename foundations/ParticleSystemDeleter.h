// ParticleSystemDeleter: removes a one-off effect's scene object once the effect has played out,
// that is in the first frame after its particle emitter or visual effect, having been seen with
// live particles, has none left (a pooled copy goes back to its template, engine::Retire). An
// effect that never shows a particle is never removed, nor is one that keeps making particles.
//
//   auto& burst = scene.Instantiate(confettiTemplate, position, engine::kIdentity);
//   // the template's root carries an engine::ParticleEmitter and a ParticleSystemDeleter
#pragma once

#include "engine/core/Component.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/VisualEffect.h"

namespace Thornquill {

class ParticleSystemDeleter : public engine::Component {
    ENGINE_COMPONENT(ParticleSystemDeleter)
public:
    bool hasPlayed = false;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    bool IsPlaying() const;

    engine::Ref<engine::ParticleEmitter> particleSystem;  // on the same object; may be absent
    engine::Ref<engine::VisualEffect> visualEffect;       // on the same object; may be absent
};

}  // namespace Thornquill

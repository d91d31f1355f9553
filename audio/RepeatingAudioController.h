// RepeatingAudioController: plays one sound again and again, at a fixed interval or at random
// intervals, on a source of its own object (or one the designer names), until told to stop.
// The first sound comes one interval after Begin; Stop lets the pending interval end with one
// more sound.
//
//   auto& birds = tree.AddComponent<Thornquill::RepeatingAudioController>();  // + AudioSource
//   birds.targetSound = &chirp;
//   birds.minDelay = 2; birds.maxDelay = 6;
//   birds.Begin();
//
// With fadeIn on, Begin also ramps the source's volume up over fadeInTime seconds (the ramp
// rises from the source's current volume). A maxDelay below minDelay draws between the two
// the other way round.
#pragma once

#include "audio/SoundVariable.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"

namespace Thornquill {

class RepeatingAudioController : public engine::Component {
    ENGINE_COMPONENT(RepeatingAudioController)
public:
    engine::Ref<SoundVariable> targetSound;
    bool repeat = true;
    engine::Ref<engine::AudioSource> soundSource;
    bool fadeIn = false;
    float fadeInTime = 1.0f;
    bool randomDelay = true;
    float minDelay = 0.1f;
    float maxDelay = 5.0f;

    void Begin();
    void Stop() { repeat = false; }
    engine::Routine RepeatSound();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnCreate() override;

private:
    float NextInterval() const;
};

}  // namespace Thornquill

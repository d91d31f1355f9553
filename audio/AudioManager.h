// AudioManager: the scene's one service for SoundVariable sounds. It plays one-shots after
// their delay, with their fade-in or volume, on its default source or a source the caller
// names, and cross-fades music between two music sources that take turns.
//
//   if (auto* audio = Thornquill::AudioManager::Live("Menu")) audio->PlayOneShot(click);
//   audio->CrossFadeMusic(battleTheme);
//   owner.StartRoutine(Thornquill::AudioManager::FadeEnumerator(1.0f, 0, 1, source));
//
// Live() is the checked way to reach the registered manager: with none alive it logs one
// warning (once per program) and gives nullptr, so a caller never reaches a freed manager.
// A second manager logs an error and removes only its own component.
#pragma once

#include <string_view>

#include "audio/SoundVariable.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"

namespace Thornquill {

class AudioManager : public engine::Component {
    ENGINE_COMPONENT(AudioManager)
public:
    static inline engine::Ref<AudioManager> Instance;

    engine::Ref<engine::AudioSource> defaultOneShotSource;

    // The registered manager if it is alive, else nullptr after one warning naming `caller`.
    static AudioManager* Live(std::string_view caller);

    void PlayOneShot(SoundVariable& sound);
    void PlayOneShot(SoundVariable& sound, engine::AudioSource* source);

    // A ramp of the source's volume, once per frame, from where the source is now toward
    // endVolume at the rate of a full ramp over fadeTime; not started (the caller's component
    // starts and owns it). Freezes while the time scale is 0.
    static engine::Routine FadeEnumerator(float fadeTime, float startVolume, float endVolume,
                                          engine::Ref<engine::AudioSource> audioSource);

    void CrossFadeMusic(SoundVariable& newMusic);

    // The music sources as they stand (they swap on each cross-fade).
    engine::AudioSource* ActiveMusicSource() const { return activeMusicSource.Get(); }
    engine::AudioSource* PreviousMusicSource() const { return previousMusicSource.Get(); }
    void SetMusicSources(engine::AudioSource* active, engine::AudioSource* previous) {
        activeMusicSource = active;
        previousMusicSource = previous;
    }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnCreate() override;

private:
    engine::Routine PlayOneShotEnumerator(engine::Ref<SoundVariable> sound,
                                          engine::Ref<engine::AudioSource> source);

    engine::Ref<engine::AudioSource> activeMusicSource;
    engine::RoutineHandle activeSourceFade;
    engine::Ref<engine::AudioSource> previousMusicSource;
    engine::RoutineHandle previousSourceFade;
    engine::Ref<SoundVariable> previousSoundVariable;
};

}  // namespace Thornquill

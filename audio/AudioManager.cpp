/*
 * Plays one-shots and music fades as routines of this component. PlayOneShot starts a routine that
 * waits out the delay, plays the clip, then fades or sets the source's volume. CrossFadeMusic
 * swaps the two music sources and starts one fade on each, keeping both handles so that the next
 * cross-fade can stop them. Both paths ramp through FadeEnumerator.
 */
#include "audio/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/LiveInstance.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace Thornquill {

void AudioManager::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "defaultOneShotSource", defaultOneShotSource);
    engine::Visit(v, "activeMusicSource", activeMusicSource);
    engine::Visit(v, "previousMusicSource", previousMusicSource);
}

void AudioManager::OnCreate() {
    // Read before ClaimInstance, while Instance can still name the other manager; the message
    // stays empty when there is no other live one.
    const AudioManager* registered = Instance.Get();
    std::string message;
    if (registered && !registered->IsDestroyed() && registered != this) {
        message = "Warning, more than one Audio Manager! Audio exists on: '" +
                  sceneObject().Name() + "' and: '" + registered->sceneObject().Name() + "'";
    }
    engine::ClaimInstance(Instance, *this, engine::Duplicate::RemovesComponent, message);
}

AudioManager* AudioManager::Live(std::string_view caller) {
    // One flag serves all callers, so the warning names only the first that found no manager.
    static bool warned = false;
    return engine::LiveInstance(Instance, warned, [caller] {
        return "(Thornquill/AudioManager): no audio manager in the scene; " + std::string(caller) +
               " plays no sound";
    });
}

void AudioManager::PlayOneShot(SoundVariable& sound) {
    PlayOneShot(sound, nullptr);
}

void AudioManager::PlayOneShot(SoundVariable& sound, engine::AudioSource* source) {
    StartRoutine(PlayOneShotEnumerator(&sound, source));
}

engine::Routine AudioManager::PlayOneShotEnumerator(engine::Ref<SoundVariable> sound,
                                                    engine::Ref<engine::AudioSource> source) {
    // A null sound waits zero seconds and ends at the check below. Source, sound and clip are
    // tested after the wait because they can change during it.
    co_await engine::Seconds{sound ? sound->delay : 0.0f};
    // A source on its way out counts as gone.
    engine::AudioSource* chosen =
        source && !source->IsDestroyed() ? source.Get() : defaultOneShotSource.Get();
    if (!chosen || !sound || !sound->clip) co_return;
    chosen->PlayOneShot(*sound->clip);
    if (sound->fadeInTime > 0.0f) {
        co_await StartRoutine(FadeEnumerator(sound->fadeInTime, 0.0f, 1.0f, chosen));
    } else {
        chosen->SetVolume(sound->volume);
    }
}

engine::Routine AudioManager::FadeEnumerator(float fadeTime, float startVolume, float endVolume,
                                             engine::Ref<engine::AudioSource> audioSource) {
    // Written as a negation so that a NaN time is refused along with zero and negative ones,
    // before the divisions by fadeTime.
    if (!audioSource || !(fadeTime > 0.0f)) co_return;
    // Start part-way along when the source is already near the target.
    float timer = fadeTime - fadeTime * std::abs(endVolume - audioSource->volume());
    // With fadeTime 2, a ramp from 0 to 1 and a source at 0.75, timer starts at 2 - 2 * 0.25 =
    // 1.5, leaving half a second. A source already at endVolume skips the loop.
    while (timer < fadeTime) {
        // Advancing before the write lets the last pass clamp to 1 and land on endVolume.
        timer += engine::Time::DeltaTime();
        if (!audioSource) co_return;
        audioSource->SetVolume(startVolume + std::clamp(timer / fadeTime, 0.0f, 1.0f) *
                                                 (endVolume - startVolume));
        co_await engine::NextFrame{};
    }
}

void AudioManager::CrossFadeMusic(SoundVariable& newMusic) {
    // Both running fades must end before the swap, or they would go on writing volumes against the
    // new ones.
    StopRoutine(activeSourceFade);
    StopRoutine(previousSourceFade);
    std::swap(activeMusicSource, previousMusicSource);

    engine::AudioSource* active = activeMusicSource.Get();
    // A faded-out source is not stopped, so returning to a clip it still plays only fades it up,
    // without a restart.
    if (active && (active->clip != newMusic.clip || !active->isPlaying())) {
        active->Stop();
        active->clip = newMusic.clip;
        active->Play();
    }
    activeSourceFade = StartRoutine(FadeEnumerator(newMusic.fadeInTime, 0.0f, 1.0f, active));

    engine::AudioSource* previous = previousMusicSource.Get();
    if (previousSoundVariable || (previous && previous->isPlaying())) {
        // With no music cross-faded before, the old music goes as fast as the new one comes.
        const float fadeOut =
            previousSoundVariable ? previousSoundVariable->fadeOutTime : newMusic.fadeInTime;
        previousSourceFade = StartRoutine(FadeEnumerator(fadeOut, 1.0f, 0.0f, previous));
    }
    // Assigned last, since the fade-out above needs the sound from the cross-fade before this one.
    previousSoundVariable = &newMusic;
}

}  // namespace Thornquill

/*
 * Runs a loop routine that waits an interval and then hands the sound to the AudioManager. Begin
 * picks the source, sets repeat and starts the loop, with an optional volume ramp beside it; the
 * loop reads its fields afresh each round.
 */
#include "audio/RepeatingAudioController.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "engine/platform/Random.h"
#include "foundations/EditorAttributes.h"

namespace Thornquill {

void RepeatingAudioController::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "targetSound", targetSound);
    engine::Visit(v, "repeat", repeat);
    engine::Visit(v, "soundSource", soundSource);
    engine::Visit(v, "fadeIn", fadeIn);
    VisitAnnotated(v, "fadeInTime", fadeInTime, HideIfAttribute("fadeIn", false));
    engine::Visit(v, "randomDelay", randomDelay);
    engine::Visit(v, "minDelay", minDelay);
    VisitAnnotated(v, "maxDelay", maxDelay, HideIfAttribute("randomDelay", false));
}

void RepeatingAudioController::OnCreate() {
    // The object always carries the source the component plays on.
    if (!GetComponent<engine::AudioSource>()) {
        sceneObject().AddComponent<engine::AudioSource>();
    }
}

void RepeatingAudioController::Begin() {
    if (!soundSource) soundSource = GetComponent<engine::AudioSource>();
    // Set before the routine starts, because the loop tests it first and would end at once after
    // an earlier Stop.
    repeat = true;
    StartRoutine(RepeatSound());
    if (fadeIn) {
        StartRoutine(AudioManager::FadeEnumerator(fadeInTime, 0.0f, 1.0f, soundSource));
    }
}

float RepeatingAudioController::NextInterval() const {
    // The fixed interval is minDelay; maxDelay counts only for random ones.
    if (!randomDelay) return minDelay;
    // A uniform draw needs its bounds in order.
    return engine::Random::Range(std::min(minDelay, maxDelay), std::max(minDelay, maxDelay));
}

engine::Routine RepeatingAudioController::RepeatSound() {
    while (repeat) {
        // Waiting before the sound check keeps a loop without a sound from spinning.
        co_await engine::Seconds{NextInterval()};
        if (!targetSound) continue;
        if (AudioManager* audio = AudioManager::Live("RepeatingAudioController")) {
            // The sound's own delay runs in the manager's routine and does not stretch the
            // interval: interval 3 and delay 1 play at 4, 7 and 10 seconds.
            audio->PlayOneShot(*targetSound, soundSource.Get());
        }
    }
}

}  // namespace Thornquill

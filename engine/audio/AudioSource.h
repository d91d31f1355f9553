// AudioSource: a component that plays sounds through the current audio backend: its own clip
// (play, pause, stop, loop) and one-shots that overlap on it. Its volume (0..1) applies to all
// of them, times the gain of the mixer group it plays through.
//
//   auto& music = obj.AddComponent<engine::AudioSource>();
//   music.clip = engine::AudioClip::Load("music");
//   music.loop = true;
//   music.output = mixer.FindGroup("Music");
//   music.Play();               // from the start; restarts if playing; continues if paused
//                               // (a second Play of the same clip in one frame is the first)
//   music.Pause();              // keeps the position; Play continues from it
//   music.Stop();               // one-shots too
//   music.PlayOneShot(*hit);    // overlaps whatever the source plays
//   music.SetVolume(0.5f);      // every sound on the source, at once
//
// Disabling the component or deactivating its object stops it. Four one-shots can overlap on one
// source; a fifth replaces the one that started first.
//
// A start (Play or a one-shot) within `repeatSeconds` of the source's previous start plays at
// `repeatVolume` times the volume: a quick run of coins fills every moment with the clip's
// loudest part and is heard louder than one coin, so the repeats are turned down. The seconds
// are on the backend's clock, the one the sound is heard by.
#pragma once

#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Scene.h"

namespace engine {

class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)
public:
    static constexpr int kOneShotVoices = 4;

    Ref<AudioClip> clip;
    Ref<AudioMixerGroup> output;
    bool loop = false;
    bool playOnAwake = false;
    float repeatVolume = 1.0f;   // 0..1
    float repeatSeconds = 0.0f;  // 0: every start alike

    void Fields(FieldVisitor& v) override;

    float volume() const { return volume_; }
    // Clamped to 0..1; a value that is not a number is ignored.
    void SetVolume(float volume);

    void Play();
    void Pause();
    void Stop();
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);

    // The clip or a one-shot is sounding.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the source's own clip (0 when it is not playing or paused).
    float time() const;
    int OneShotsPlaying() const;
    // The backend voice of its own clip (-1 before the first Play), for tests and backends.
    int voice() const { return voice_; }

    // Called by the audio system: gains after a mixer change; voices after a backend change.
    void ApplyGain();
    void ForgetVoices();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        int voice = -1;
        float scale = 1.0f;  // 0 for a clip a measurement has silenced (AudioSolo)
        uint64_t started = 0;
    };
    float GroupGain() const;
    // The scale of a start of `clip` now: silenced, a repeat, or in full.
    float StartScale(const AudioClip& clip);
    void CloseVoices();

    float volume_ = 1.0f;
    int voice_ = -1;
    float mainScale_ = 1.0f;    // 0 while its clip is silenced (AudioSolo)
    bool mainStarted_ = false;  // Play was called and Stop has not been since
    bool paused_ = false;
    bool registered_ = false;
    std::array<OneShot, kOneShotVoices> oneShots_{};
    uint64_t oneShotCount_ = 0;
    static constexpr double kNoStart = -1e18;
    double lastStart_ = kNoStart;  // on the backend's clock
    uint64_t startedFrame_ = 0;    // of the own clip's last start
    ObjectId startedClip_;
};

}  // namespace engine

/*
 * Plays one main clip and a fixed set of overlapping one-shots through voices of the current
 * backend. Voices are opened when first needed, reused by later starts, and given back in
 * CloseVoices. A voice's gain is the source's volume times its group's gain times a scale fixed
 * when the sound started, so ApplyGain can recompute it whenever a level changes. The paused_ flag
 * covers the main voice and the one-shots together.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSolo.h"
#include "engine/audio/AudioSystem.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/time/Time.h"

namespace engine {

void AudioSource::Fields(FieldVisitor& v) {
    Visit(v, "clip", clip);
    Visit(v, "output", output);
    Visit(v, "loop", loop);
    Visit(v, "playOnAwake", playOnAwake);
    Visit(v, "repeatVolume", repeatVolume);
    Visit(v, "repeatSeconds", repeatSeconds);
    Visit(v, "volume", volume_);
}

void AudioSource::OnCreate() {
    AudioSystem::Register(*this);
    registered_ = true;
}

void AudioSource::OnEnable() {
    if (clip) AudioSystem::Backend().Prepare(*clip);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    CloseVoices();
    if (registered_) AudioSystem::Unregister(*this);
    registered_ = false;
}

void AudioSource::SetVolume(float volume) {
    // std::clamp would let a NaN through, and it would then reach every gain.
    if (std::isnan(volume)) return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyGain();
}

float AudioSource::GroupGain() const {
    return output ? output->Gain() : 1.0f;
}

float AudioSource::StartScale(const AudioClip& clip) {
    const double now = AudioSystem::Backend().Now();
    // A clock that went back (a headless run's new scene) starts no run.
    const bool repeat = now >= lastStart_ && now - lastStart_ < static_cast<double>(repeatSeconds);
    // Moved by each start, repeats and silenced clips included, and shared by the main clip and
    // the one-shots. With repeatSeconds at 0.1, starts at 1.00, 1.08 and 1.16 make both later ones
    // repeats, though the third comes 0.16 after the first.
    lastStart_ = now;
    if (!AudioSolo::Audible(clip)) return 0.0f;
    return repeat ? std::clamp(repeatVolume, 0.0f, 1.0f) : 1.0f;
}

void AudioSource::ApplyGain() {
    AudioBackend& backend = AudioSystem::Backend();
    const float gain = volume_ * GroupGain();
    backend.SetGain(voice_, gain * mainScale_);
    for (const OneShot& s : oneShots_)
        backend.SetGain(s.voice, std::min(1.0f, gain * s.scale));
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    AudioBackend& backend = AudioSystem::Backend();
    if (paused_) {
        // A paused source continues where it was, one-shots included.
        paused_ = false;
        backend.Resume(voice_);
        for (const OneShot& s : oneShots_)
            backend.Resume(s.voice);
        return;
    }
    if (!clip) return;
    // A second start of the same clip in one frame (two coins picked up at once) is one sound:
    // a restart would cut the first before it is heard and count as a quieter repeat.
    if (mainStarted_ && startedFrame_ == Time::FrameCount() && startedClip_ == clip->Id() &&
        backend.Playing(voice_))
        return;
    if (voice_ < 0) voice_ = backend.OpenVoice();
    // With no voice to be had the start is dropped before anything is recorded, so a later Play
    // tries again.
    if (voice_ < 0) return;
    startedFrame_ = Time::FrameCount();
    startedClip_ = clip->Id();
    // Fixed at its start: a clip changed later (the star chimes) is another Play.
    mainScale_ = StartScale(*clip);
    backend.SetGroup(voice_, output ? output->index : -1);
    backend.SetGain(voice_, volume_ * GroupGain() * mainScale_);
    backend.Play(voice_, *clip, loop);
    mainStarted_ = true;
}

void AudioSource::Pause() {
    // A silent source must not become paused: the next Play would take the resume branch and start
    // nothing.
    if (paused_ || !isPlaying()) return;
    AudioBackend& backend = AudioSystem::Backend();
    paused_ = true;
    backend.Pause(voice_);
    for (const OneShot& s : oneShots_)
        backend.Pause(s.voice);
}

void AudioSource::Stop() {
    AudioBackend& backend = AudioSystem::Backend();
    // Without this, a Play after Stop would try to resume instead of starting the clip from its
    // beginning.
    paused_ = false;
    mainStarted_ = false;
    backend.Stop(voice_);
    for (const OneShot& s : oneShots_)
        backend.Stop(s.voice);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!isActiveAndEnabled() || std::isnan(volumeScale)) return;
    AudioBackend& backend = AudioSystem::Backend();
    // A free voice of the source, else the one that started first.
    OneShot* pick = &oneShots_[0];
    for (OneShot& s : oneShots_) {
        if (s.voice < 0 || !backend.Playing(s.voice)) {
            pick = &s;
            break;
        }
        // When all voices are busy the lowest start number gives way: among 7, 5 and 6, the sound
        // numbered 5 is cut.
        if (s.started < pick->started) pick = &s;
    }
    if (pick->voice < 0) pick->voice = backend.OpenVoice();
    if (pick->voice < 0) return;
    pick->scale = std::max(0.0f, volumeScale) * StartScale(oneShot);
    pick->started = ++oneShotCount_;
    backend.SetGroup(pick->voice, output ? output->index : -1);
    // Only the product is capped, so volumeScale may exceed 1: at volume 0.25 and group gain 1, a
    // scale of 2 gives 0.5, while at volume 0.8 it gives 1.
    backend.SetGain(pick->voice, std::min(1.0f, volume_ * GroupGain() * pick->scale));
    backend.Play(pick->voice, oneShot, false);
    // A one-shot begun on a paused source is held at once, and the Play that resumes the source
    // releases it with the others.
    if (paused_) backend.Pause(pick->voice);
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    const AudioBackend& backend = AudioSystem::Backend();
    if (mainStarted_ && backend.Playing(voice_)) return true;
    return OneShotsPlaying() > 0;
}

float AudioSource::time() const {
    // mainStarted_ stays set when a clip ends by itself, so the backend's position is still
    // reported then; Stop brings the answer back to 0.
    if (!mainStarted_) return 0.0f;
    return static_cast<float>(AudioSystem::Backend().Position(voice_));
}

int AudioSource::OneShotsPlaying() const {
    if (paused_) return 0;
    const AudioBackend& backend = AudioSystem::Backend();
    int n = 0;
    for (const OneShot& s : oneShots_)
        n += s.voice >= 0 && backend.Playing(s.voice) ? 1 : 0;
    return n;
}

void AudioSource::CloseVoices() {
    AudioBackend& backend = AudioSystem::Backend();
    if (voice_ >= 0) backend.CloseVoice(voice_);
    for (OneShot& s : oneShots_) {
        if (s.voice >= 0) backend.CloseVoice(s.voice);
    }
    ForgetVoices();
}

// Drops the voice ids without closing them. While the backend that issued them is still in use
// they must be closed first, as CloseVoices does, or they stay open with nobody holding their ids.
void AudioSource::ForgetVoices() {
    voice_ = -1;
    lastStart_ = kNoStart;  // on another backend's clock
    for (OneShot& s : oneShots_)
        s = {};
    mainStarted_ = false;
    paused_ = false;
}

}  // namespace engine

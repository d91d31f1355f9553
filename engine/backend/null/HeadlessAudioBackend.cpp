/*
 * Simulates playback with no device: a voice's position is worked out when it is asked for or
 * about to change, with no thread or per-frame update behind it. Advance adds the real time since
 * the voice was last brought up to date, and Pause, Resume, Playing and Position call it before
 * they look at the voice. Voice numbers are indexes into one list whose closed slots are reused.
 * Find turns a closed or out-of-range number into null, which its callers take as nothing to do or
 * answer with a default.
 */
#include "engine/backend/null/HeadlessAudioBackend.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/time/Time.h"

namespace engine {

double HeadlessAudioBackend::Now() const {
    return Time::RealNow();
}

std::unique_ptr<AudioBackend> MakeDefaultAudioBackend() {
    return std::make_unique<HeadlessAudioBackend>();
}

HeadlessAudioBackend::Voice* HeadlessAudioBackend::Find(int voice) const {
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return nullptr;
    Voice& v = voices_[static_cast<size_t>(voice)];
    return v.open ? &v : nullptr;
}

// Const because queries call it: voices_ is mutable, so merely asking about a voice can move it on
// or stop it.
void HeadlessAudioBackend::Advance(Voice& v) const {
    const double now = Time::RealNow();
    // A new scene resets the clock; time never runs backwards for a voice.
    const double elapsed = now > v.updatedAt ? now - v.updatedAt : 0.0;
    v.updatedAt = now;
    // updatedAt has already moved, so time spent paused or stopped is dropped instead of being
    // added after a resume.
    if (v.state != State::Playing || allPaused_) return;
    v.position += elapsed;
    if (v.position < v.length) return;
    // A loop keeps its overshoot: with length 2.0, position 1.5 and 1.2 elapsed, 2.7 wraps to 0.7.
    // fmod also covers several whole loops in one long step.
    if (v.loop && v.length > 0.0) {
        v.position = std::fmod(v.position, v.length);
    } else {
        v.state = State::Stopped;
        v.position = 0.0;
    }
}

void HeadlessAudioBackend::AdvanceAll() const {
    for (Voice& v : voices_) {
        if (v.open) Advance(v);
    }
}

int HeadlessAudioBackend::OpenVoice() {
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].open) {
            voices_[i] = Voice{};
            voices_[i].open = true;
            return static_cast<int>(i);
        }
    }
    voices_.push_back(Voice{});
    voices_.back().open = true;
    return static_cast<int>(voices_.size() - 1);
}

void HeadlessAudioBackend::CloseVoice(int voice) {
    if (Voice* v = Find(voice)) *v = Voice{};
}

void HeadlessAudioBackend::Play(int voice, const AudioClip& clip, bool loop) {
    Voice* v = Find(voice);
    if (!v) return;
    v->clip = &clip;
    v->length = clip.length();
    v->loop = loop;
    v->position = 0.0;
    v->updatedAt = Time::RealNow();
    // A clip of no length never sounds, but it still counts as a start.
    v->state = v->length > 0.0 ? State::Playing : State::Stopped;
    ++v->starts;
}

void HeadlessAudioBackend::Pause(int voice) {
    Voice* v = Find(voice);
    if (!v) return;
    // A clip that ran out since the last update becomes Stopped here, so it is not paused and
    // cannot be resumed.
    Advance(*v);
    if (v->state == State::Playing) v->state = State::Paused;
}

void HeadlessAudioBackend::Resume(int voice) {
    Voice* v = Find(voice);
    if (!v) return;
    Advance(*v);
    if (v->state == State::Paused) v->state = State::Playing;
}

void HeadlessAudioBackend::Stop(int voice) {
    if (Voice* v = Find(voice)) {
        v->state = State::Stopped;
        v->position = 0.0;
    }
}

// Stays true under SetAllPaused(true), which freezes positions but leaves each voice's own state
// alone.
bool HeadlessAudioBackend::Playing(int voice) const {
    Voice* v = Find(voice);
    if (!v) return false;
    Advance(*v);
    return v->state == State::Playing;
}

double HeadlessAudioBackend::Position(int voice) const {
    Voice* v = Find(voice);
    if (!v) return 0.0;
    Advance(*v);
    return v->position;
}

void HeadlessAudioBackend::SetGain(int voice, float gain) {
    if (Voice* v = Find(voice)) v->gain = gain;
}

void HeadlessAudioBackend::SetGroup(int voice, int group) {
    if (Voice* v = Find(voice)) v->group = group;
}

void HeadlessAudioBackend::SetAllPaused(bool paused) {
    AdvanceAll();  // up to now at the old setting
    allPaused_ = paused;
}

const AudioClip* HeadlessAudioBackend::ClipOf(int voice) const {
    const Voice* v = Find(voice);
    return v ? v->clip : nullptr;
}
float HeadlessAudioBackend::GainOf(int voice) const {
    const Voice* v = Find(voice);
    return v ? v->gain : 0.0f;
}
int HeadlessAudioBackend::GroupOf(int voice) const {
    const Voice* v = Find(voice);
    return v ? v->group : -1;
}
int HeadlessAudioBackend::Starts(int voice) const {
    const Voice* v = Find(voice);
    return v ? v->starts : 0;
}
int HeadlessAudioBackend::OpenVoices() const {
    int n = 0;
    for (const Voice& v : voices_)
        n += v.open ? 1 : 0;
    return n;
}

}  // namespace engine

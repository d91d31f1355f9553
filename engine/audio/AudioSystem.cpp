/*
 * Holds the one backend and the list of live sources in a static built on first use, so the
 * accessors hand out the same objects for the whole run. Sources add and remove themselves, and
 * backend swaps and gain refreshes walk that list. The list holds plain pointers it does not own.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/backend/null/HeadlessAudioBackend.h"

namespace engine {

namespace {
struct State {
    std::unique_ptr<AudioBackend> backend = std::make_unique<HeadlessAudioBackend>();
    std::vector<AudioSource*> sources;  // live sources; each unregisters when destroyed
};
State& Shared() {
    static State state;
    return state;
}
}  // namespace

AudioBackend& AudioSystem::Backend() {
    return *Shared().backend;
}

std::unique_ptr<AudioBackend> AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    State& s = Shared();
    if (!backend) backend = std::make_unique<HeadlessAudioBackend>();
    // Read before the swap, so a backend installed while sound is held starts out held too.
    const bool held = s.backend->AllPaused();
    // Runs while the old backend is still the one Backend() returns.
    for (AudioSource* source : s.sources)
        source->ForgetVoices();
    std::swap(s.backend, backend);
    s.backend->SetAllPaused(held);
    return backend;
}

void AudioSystem::SetFocusPaused(bool paused) {
    Shared().backend->SetAllPaused(paused);
}

bool AudioSystem::FocusPaused() {
    return Shared().backend->AllPaused();
}

void AudioSystem::RefreshGains() {
    for (AudioSource* source : Shared().sources)
        source->ApplyGain();
}

void AudioSystem::Register(AudioSource& source) {
    Shared().sources.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    auto& sources = Shared().sources;
    // Order is not kept: removing a from {a, b, c} leaves {c, b}. An unknown source is ignored.
    if (auto it = std::find(sources.begin(), sources.end(), &source); it != sources.end()) {
        *it = sources.back();
        sources.pop_back();
    }
}

const std::vector<AudioSource*>& AudioSystem::Sources() {
    return Shared().sources;
}

}  // namespace engine

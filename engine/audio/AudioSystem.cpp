/*
 * Keeps one backend and one list of live sources in a static state built on first use. Building it
 * also subscribes to the application's background and foreground events, which from then on hold
 * and release the backend's sound. Swapping the backend or refreshing gains walks the source list,
 * so a source has to be registered to be told of either.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/platform/AppLifecycle.h"

namespace engine {

namespace {
struct State {
    State() {
        // Sound follows the application's trips to the background, one taken before the
        // first sound included.
        AppLifecycle::OnBackground.Subscribe([] { AudioSystem::SetFocusPaused(true); });
        AppLifecycle::OnForeground.Subscribe([] { AudioSystem::SetFocusPaused(false); });
        if (AppLifecycle::InBackground()) backend->SetAllPaused(true);
    }
    std::unique_ptr<AudioBackend> backend = MakeDefaultAudioBackend();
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
    if (!backend) backend = MakeDefaultAudioBackend();
    // Read before the swap and applied to the new backend, so a backend installed while sound is
    // held starts out held too.
    const bool held = s.backend->AllPaused();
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
    // The last entry fills the gap, which changes the order: removing A from A, B, C leaves C, B.
    // A source not in the list is ignored.
    if (auto it = std::find(sources.begin(), sources.end(), &source); it != sources.end()) {
        *it = sources.back();
        sources.pop_back();
    }
}

const std::vector<AudioSource*>& AudioSystem::Sources() {
    return Shared().sources;
}

}  // namespace engine

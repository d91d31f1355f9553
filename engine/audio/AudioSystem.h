// AudioSystem: the process-wide audio backend and the registry of live audio sources.
//
//   engine::AudioSystem::Backend();                          // headless until a device opens
//   auto previous = engine::AudioSystem::SetBackend(std::move(sdlMixer));
//   engine::AudioSystem::SetFocusPaused(true);               // the window lost focus
//
// Changing the backend silences every live source (their voices belonged to the old one);
// a later Play starts on the new one. Mixer level changes reach every live source through
// RefreshGains. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioSource;

class AudioSystem {
public:
    static AudioBackend& Backend();
    // Installs `backend` (a headless one for nullptr) and returns the one it replaces.
    static std::unique_ptr<AudioBackend> SetBackend(std::unique_ptr<AudioBackend> backend);

    // Holds or releases all sound, whatever each source's own state is.
    static void SetFocusPaused(bool paused);
    static bool FocusPaused();

    static void RefreshGains();

    // Sources register while they exist in a scene.
    static void Register(AudioSource& source);
    static void Unregister(AudioSource& source);
    static const std::vector<AudioSource*>& Sources();
};

}  // namespace engine

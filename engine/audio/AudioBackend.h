// AudioBackend: what plays the audio sources' sounds. A backend has voices (one sound each at a
// time, like a mixer channel); an AudioSource holds one voice for its own clip and a few for
// its one-shots, and sets each voice's gain from its volume and its mixer group.
//
// Backends: HeadlessAudioBackend (engine/backend/null; the default, for tests and runs without
// a device: it keeps each voice's state and position as time passes) and the audio device
// backend of the windowed build (engine/backend/sdl). AudioSystem holds the current one; the
// default is the one MakeDefaultAudioBackend makes, defined by the backend the program links,
// as the platform's backends are.
//
// Voice calls on a voice that is not open, and a voice id of -1, do nothing.
#pragma once

#include <chrono>
#include <memory>

namespace engine {

class AudioClip;
class AudioBackend;

// What AudioSystem plays on until the program installs another, and after SetBackend(nullptr).
std::unique_ptr<AudioBackend> MakeDefaultAudioBackend();

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;

    // Gets a clip ready to play at once (a backend may convert its samples); optional.
    virtual void Prepare(const AudioClip& /*clip*/) {}

    // A free voice, or -1 when none is left.
    virtual int OpenVoice() = 0;
    virtual void CloseVoice(int voice) = 0;

    // Starts `clip` from its beginning (restarting what the voice played).
    virtual void Play(int voice, const AudioClip& clip, bool loop) = 0;
    virtual void Pause(int voice) = 0;   // keeps the position
    virtual void Resume(int voice) = 0;  // continues from it
    virtual void Stop(int voice) = 0;
    // Started and neither paused, finished nor stopped (a hold of all voices does not count).
    virtual bool Playing(int voice) const = 0;
    // Seconds into the clip.
    virtual double Position(int voice) const = 0;
    // 0..1: the source's volume times its mixer group's gain.
    virtual void SetGain(int voice, float gain) = 0;
    // The mixer group the voice plays through (an index among the mixer's groups, -1: none).
    virtual void SetGroup(int /*voice*/, int /*group*/) {}

    // Seconds, from any origin, on the clock the voices play by. A device plays in real time
    // whatever the frames do (a run with a fixed frame step falls behind it on a slow machine),
    // so the default is the steady clock.
    virtual double Now() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    // Holds every voice without changing their own paused state (the window lost focus).
    virtual void SetAllPaused(bool paused) = 0;
    virtual bool AllPaused() const = 0;
};

}  // namespace engine

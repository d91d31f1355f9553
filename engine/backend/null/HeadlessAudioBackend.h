// HeadlessAudioBackend: audio without a device. Each voice keeps its clip, state and position,
// and the position advances with the engine's real (unscaled) clock, so a test that runs frames
// can ask what is sounding and how far into its clip it is. Nothing is mixed.
//
//   engine::AudioSystem::SetBackend(std::make_unique<engine::HeadlessAudioBackend>());
//   ... scene.RunFrame(0.5f);
//   auto& headless = static_cast<engine::HeadlessAudioBackend&>(engine::AudioSystem::Backend());
//   headless.Starts(voice);   // how often the voice was started from the beginning
//
// A clip that is not looping stops when its position reaches its length.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class HeadlessAudioBackend : public AudioBackend {
public:
    // Room for the voices a game opens as its sources first play, so a frame that plays a
    // sound for the first time does not allocate.
    HeadlessAudioBackend() { voices_.reserve(64); }
    const char* Name() const override { return "headless"; }
    // Its voices follow the engine's real clock, and so does its time.
    double Now() const override;
    int OpenVoice() override;
    void CloseVoice(int voice) override;
    void Play(int voice, const AudioClip& clip, bool loop) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    bool Playing(int voice) const override;
    double Position(int voice) const override;
    void SetGain(int voice, float gain) override;
    void SetGroup(int voice, int group) override;
    void SetAllPaused(bool paused) override;
    bool AllPaused() const override { return allPaused_; }

    // For tests: what a voice is doing.
    const AudioClip* ClipOf(int voice) const;
    float GainOf(int voice) const;
    int GroupOf(int voice) const;
    int Starts(int voice) const;
    int OpenVoices() const;

private:
    enum class State : uint8_t { Stopped, Playing, Paused };
    struct Voice {
        bool open = false;
        State state = State::Stopped;
        bool loop = false;
        const AudioClip* clip = nullptr;
        double length = 0.0;
        double position = 0.0;
        double updatedAt = 0.0;
        float gain = 1.0f;
        int group = -1;
        int starts = 0;
    };
    Voice* Find(int voice) const;
    // Brings a voice's position up to the clock's now.
    void Advance(Voice& v) const;
    void AdvanceAll() const;

    mutable std::vector<Voice> voices_;
    bool allPaused_ = false;
};

}  // namespace engine

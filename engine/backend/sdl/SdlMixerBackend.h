// SdlMixerBackend: audio sources played on the machine's audio device, opened through SDL and
// summed by our own VoiceSum in SDL's audio callback. Each voice is one slot of the sum; a voice
// is tagged with the mixer group its source plays through and its volume is the source's volume
// times the group's gain. Clips are converted to the device's format once, when a source with
// the clip is enabled (or on first play).
//
//   engine::sdl::InstallMixer();                    // or, to keep the backend in hand:
//   std::string why;
//   auto mixer = engine::sdl::SdlMixerBackend::Open({}, why);   // nullptr and `why`
//
// The device runs at 48 kHz, 16-bit stereo, with a buffer of 512 frames by default (about
// 11 ms), small enough that a hit is heard within a frame or two of its event. A post-mix tap
// sees every buffer the device is given (tests and benchmarks read it; it runs on SDL's audio
// thread). Channels mix under their level and the master bus's limiter (BusLimiter) restores
// it, so an overlap that would pass full scale is turned down instead of clipped.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/BusLimiter.h"
#include "engine/audio/VoiceSum.h"

namespace engine::sdl {

struct MixerOptions {
    int frequency = 48000;
    int bufferFrames = 512;
    int channels = 64;  // slots of the sum, so voices
};

// Opens the device and makes it the audio system's backend; without a device, logs one
// warning and leaves the headless backend in place (the game runs on, silent). Sources already
// playing their own clip start it again from the beginning on the device.
bool InstallMixer(const MixerOptions& options = {});

class SdlMixerBackend : public AudioBackend {
public:
    static std::unique_ptr<SdlMixerBackend> Open(const MixerOptions& options, std::string& why);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    const char* Name() const override { return kName; }
    static constexpr const char* kName = "SDL audio device";
    void Prepare(const AudioClip& clip) override;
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

    // The device as opened.
    int OutputRate() const { return rate_; }
    int OutputChannels() const { return outputChannels_; }
    int BufferFrames() const { return bufferFrames_; }
    const char* DriverName() const;

    // Called on the audio thread with each mixed buffer (interleaved 16-bit samples).
    using Tap = void (*)(void* user, const int16_t* samples, int count);
    void SetTap(Tap tap, void* user);
    // Frames handed to the device since it opened (read from any thread).
    int64_t FramesMixed() const { return framesMixed_.load(std::memory_order_acquire); }

private:
    SdlMixerBackend() = default;
    struct Converted {
        std::vector<int16_t> samples;  // in the device's layout; empty: silent
        double seconds = 0.0;
    };
    struct Voice {
        bool open = false;
        bool started = false;
        bool paused = false;
        bool loop = false;
        int group = -1;  // a tag for now: no group is mixed apart yet
        double length = 0.0;
        double played = 0.0;        // seconds sounded before runningSince
        uint64_t runningSince = 0;  // performance counter, 0 while held
    };
    const Converted* ChunkFor(const AudioClip& clip);
    Voice* Find(int voice) const;
    bool Running(const Voice& v) const { return v.started && !v.paused && !allPaused_; }
    bool Sounding(int voice) const;
    void Hold(Voice& v);
    void Release(Voice& v);
    double Seconds(uint64_t from, uint64_t to) const;
    static void Fill(void* self, uint8_t* stream, int len);

    mutable std::vector<Voice> voices_;
    // By clip id: a freed clip's address may come back for another clip.
    std::unordered_map<uint64_t, Converted> chunks_;
    uint32_t device_ = 0;  // SDL_AudioDeviceID
    int rate_ = 0, outputChannels_ = 0, bufferFrames_ = 0;
    uint16_t format_ = 0;
    // The device's thread reads it in each callback; this thread changes it under the lock.
    std::optional<VoiceSum> sum_;
    bool allPaused_ = false;
    std::atomic<Tap> tap_{nullptr};
    std::atomic<void*> tapUser_{nullptr};
    std::atomic<int64_t> framesMixed_{0};
    std::optional<BusLimiter> limiter_;  // on the audio thread only, once the device is open
};

}  // namespace engine::sdl

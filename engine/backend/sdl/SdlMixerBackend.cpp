/*
 * Opens an SDL audio device and plays each voice through the slot of one sum that has the same
 * index. Two threads meet here: the caller's thread keeps the voice table and converted clips,
 * while SDL's thread runs Fill, which reads the sum, so calls on the sum are made under DeviceLock
 * once the device runs. The sum holds the sound itself; the voice table holds the flags and a
 * clock from which positions are worked out. Voices are opened first, then played, paused or
 * stopped by number, and closed to free the slot.
 */
#include "engine/backend/sdl/SdlMixerBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Log.h"

namespace engine::sdl {

namespace {

// The device's callback does not run while this is held.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
        SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

}  // namespace

// On failure the subsystem is let go here and device_ is still 0, so the destructor of the
// half-built backend does not let it go a second time.
std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(const MixerOptions& options,
                                                       std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
    SDL_AudioSpec want{}, have{};
    want.freq = options.frequency;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(options.bufferFrames);
    want.callback = &SdlMixerBackend::Fill;
    // The callback keeps this raw address, which stays good because the object lives on the heap
    // and can be neither copied nor moved.
    want.userdata = backend.get();
    // No changes allowed: where the hardware differs, SDL converts after our callback, so the
    // sum is always made at the clips' rate and layout.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    backend->device_ = device;
    backend->rate_ = have.freq;
    backend->format_ = have.format;
    backend->outputChannels_ = have.channels;
    backend->bufferFrames_ = options.bufferFrames;
    // SDL opens a device paused, so the limiter and sum can be built without the lock; both must
    // exist before the unpause below, since Fill dereferences them unchecked.
    backend->limiter_.emplace(have.freq, have.channels);
    backend->sum_.emplace(options.channels);
    backend->voices_.resize(static_cast<size_t>(options.channels));
    SDL_PauseAudioDevice(device, 0);  // the callback starts with every slot quiet
    return backend;
}

bool InstallMixer(const MixerOptions& options) {
    std::string why;
    std::unique_ptr<SdlMixerBackend> mixer = SdlMixerBackend::Open(options, why);
    if (!mixer) {
        Log::Warning("No audio device (" + why + "): the game runs without sound");
        return false;
    }
    Log::Info(std::string("audio: ") + mixer->DriverName() + ", " +
              std::to_string(mixer->OutputRate()) + " Hz, " +
              std::to_string(mixer->BufferFrames()) + "-frame buffer");
    // The device may open after the scene has started its music (the game opens it once the
    // first frame is on screen): what the sources were playing starts again on it, and their
    // clips are converted now rather than on first play.
    std::vector<AudioSource*> playing;
    // Collected before the backend is replaced, because voice numbers and Playing() refer to the
    // old one. Paused sources are left out and so are not restarted.
    for (AudioSource* source : AudioSystem::Sources()) {
        if (source->voice() >= 0 && !source->isPaused() &&
            AudioSystem::Backend().Playing(source->voice()))
            playing.push_back(source);
    }
    AudioSystem::SetBackend(std::move(mixer));
    for (AudioSource* source : AudioSystem::Sources()) {
        if (source->clip) AudioSystem::Backend().Prepare(*source->clip);
    }
    for (AudioSource* source : playing)
        source->Play();
    return true;
}

SdlMixerBackend::~SdlMixerBackend() {
    if (device_ == 0) return;       // never opened: Open has already let the subsystem go
    SDL_CloseAudioDevice(device_);  // the callback has run for the last time
    if (limiter_ && limiter_->Frames() > 0) {
        Log::Info("audio: the limiter turned down " + std::to_string(limiter_->LimitedFrames()) +
                  " of " + std::to_string(limiter_->Frames()) + " frames");
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const char* SdlMixerBackend::DriverName() const {
    return SDL_GetCurrentAudioDriver();
}

void SdlMixerBackend::SetTap(Tap tap, void* user) {
    tap_.store(nullptr);
    tapUser_.store(user);
    tap_.store(tap);
}

// `len` is in bytes and a sample takes two: 2048 bytes are 1024 samples, or 512 stereo frames
// added to the counter. The tap comes after the limiter, so it sees what the device will get.
void SdlMixerBackend::Fill(void* self, uint8_t* stream, int len) {
    auto* backend = static_cast<SdlMixerBackend*>(self);
    auto* samples = reinterpret_cast<int16_t*>(stream);
    const int count = len / 2;
    backend->sum_->Mix(samples, count);
    backend->limiter_->Process(samples, count);
    if (Tap tap = backend->tap_.load()) tap(backend->tapUser_.load(), samples, count);
    backend->framesMixed_.fetch_add(count / backend->outputChannels_, std::memory_order_release);
}

// The key puts the clip's index in the high 32 bits and its generation in the low ones, so a
// reused index with a new generation gets its own entry. Entries are not erased while the backend
// lives, and an unordered_map keeps its elements in place when it grows, so the returned pointer
// and the samples given to the sum stay valid.
const SdlMixerBackend::Converted* SdlMixerBackend::ChunkFor(const AudioClip& clip) {
    const uint64_t key = static_cast<uint64_t>(clip.Id().index) << 32 | clip.Id().generation;
    if (auto it = chunks_.find(key); it != chunks_.end()) return &it->second;
    Converted converted;
    SDL_AudioCVT cvt;
    if (!clip.data().empty() &&
        SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), clip.frequency(),
                          format_, static_cast<Uint8>(outputChannels_), rate_) >= 0) {
        const int bytes = static_cast<int>(clip.data().size() * sizeof(int16_t));
        cvt.len = bytes;
        // SDL converts in place, so the buffer needs room for the largest stage, len_mult times
        // the input. The result is len_cvt bytes: 1000 mono samples at 24 kHz become about 4000
        // for 48 kHz stereo.
        cvt.buf = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(bytes) * cvt.len_mult));
        if (cvt.buf) {
            std::memcpy(cvt.buf, clip.data().data(), static_cast<size_t>(bytes));
            if (SDL_ConvertAudio(&cvt) == 0) {
                const auto* from = reinterpret_cast<const int16_t*>(cvt.buf);
                converted.samples.assign(from, from + cvt.len_cvt / 2);
                converted.seconds = clip.length();
            }
            SDL_free(cvt.buf);
        }
    }
    // A clip that cannot be converted is remembered as silent, so it is not tried every time.
    return &chunks_.emplace(key, converted).first->second;
}

void SdlMixerBackend::Prepare(const AudioClip& clip) {
    ChunkFor(clip);
}

// Null for a number out of range or a closed voice, so the -1 of a failed OpenVoice makes the
// calls that go through here do nothing.
SdlMixerBackend::Voice* SdlMixerBackend::Find(int voice) const {
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return nullptr;
    Voice& v = voices_[static_cast<size_t>(voice)];
    return v.open ? &v : nullptr;
}

bool SdlMixerBackend::Sounding(int voice) const {
    const DeviceLock lock(device_);
    return sum_->Sounding(voice);
}

double SdlMixerBackend::Seconds(uint64_t from, uint64_t to) const {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Banks the current run into `played` and stops the clock. A second call adds nothing, as
// runningSince is then 0.
void SdlMixerBackend::Hold(Voice& v) {
    if (v.runningSince) v.played += Seconds(v.runningSince, SDL_GetPerformanceCounter());
    v.runningSince = 0;
}

// Starts the clock only if the voice may run, so callers must update the pause flags first.
void SdlMixerBackend::Release(Voice& v) {
    if (Running(v) && !v.runningSince) v.runningSince = SDL_GetPerformanceCounter();
}

int SdlMixerBackend::OpenVoice() {
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].open) {
            voices_[i] = Voice{};
            voices_[i].open = true;
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SdlMixerBackend::CloseVoice(int voice) {
    if (Voice* v = Find(voice)) {
        const DeviceLock lock(device_);
        sum_->Halt(voice);
        *v = Voice{};
    }
}

// The clip is looked up, and converted if need be, before the lock is taken, so a slow conversion
// does not hold up the callback. A silent clip still replaces the old sound in the slot but leaves
// the voice not started. During a global pause the slot starts paused and the clock waits for
// SetAllPaused(false).
void SdlMixerBackend::Play(int voice, const AudioClip& clip, bool loop) {
    Voice* v = Find(voice);
    if (!v) return;
    const Converted* c = ChunkFor(clip);
    v->started = v->paused = false;
    v->played = 0.0;
    v->runningSince = 0;
    {
        const DeviceLock lock(device_);
        sum_->Start(voice, c->samples.data(), c->samples.size(), loop);
        sum_->SetPaused(voice, allPaused_);
    }
    if (c->samples.empty()) return;
    v->started = true;
    v->loop = loop;
    v->length = c->seconds;
    Release(*v);
}

void SdlMixerBackend::Pause(int voice) {
    Voice* v = Find(voice);
    if (!v || !v->started || v->paused) return;
    Hold(*v);
    v->paused = true;
    const DeviceLock lock(device_);
    sum_->SetPaused(voice, true);
}

void SdlMixerBackend::Resume(int voice) {
    Voice* v = Find(voice);
    if (!v || !v->paused) return;
    v->paused = false;
    // Under a global pause just the voice's own flag is cleared; SetAllPaused(false) later starts
    // the slot and clock.
    if (!allPaused_) {
        const DeviceLock lock(device_);
        sum_->SetPaused(voice, false);
    }
    Release(*v);
}

void SdlMixerBackend::Stop(int voice) {
    if (Voice* v = Find(voice)) {
        {
            const DeviceLock lock(device_);
            sum_->Halt(voice);
        }
        v->started = v->paused = false;
        v->played = 0.0;
        v->runningSince = 0;
    }
}

bool SdlMixerBackend::Playing(int voice) const {
    const Voice* v = Find(voice);
    // `started` stays true when a sound runs out, so the sum is asked as well.
    return v && v->started && !v->paused && Sounding(voice);
}

double SdlMixerBackend::Position(int voice) const {
    const Voice* v = Find(voice);
    if (!v || !v->started || !Sounding(voice)) return 0.0;
    double t = v->played;
    if (v->runningSince) t += Seconds(v->runningSince, SDL_GetPerformanceCounter());
    // The clock can run past the end: at 5.5 s a looping 2 s clip is at 1.5 s, while a one-shot
    // stays at 2 s.
    return v->loop && v->length > 0.0 ? std::fmod(t, v->length) : std::min(t, v->length);
}

void SdlMixerBackend::SetGain(int voice, float gain) {
    if (!Find(voice)) return;
    const float mixed = std::clamp(gain, 0.0f, 1.0f) * BusLimiter::kHeadroom;
    const DeviceLock lock(device_);
    sum_->SetVolume(voice, static_cast<int>(std::lround(mixed * VoiceSum::kFullVolume)));
}

void SdlMixerBackend::SetGroup(int voice, int group) {
    if (Voice* v = Find(voice)) v->group = group;
}

void SdlMixerBackend::SetAllPaused(bool paused) {
    if (paused == allPaused_) return;
    // Held through both loops, so all voices change between two callbacks.
    const DeviceLock lock(device_);
    for (size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (!v.open || !v.started || v.paused) continue;
        if (paused) {
            Hold(v);
            sum_->SetPaused(static_cast<int>(i), true);
        }
    }
    // Must be set before the second loop: Release checks it and would leave the clocks stopped.
    allPaused_ = paused;
    if (paused) return;
    for (size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (!v.open || !v.started || v.paused) continue;
        sum_->SetPaused(static_cast<int>(i), false);  // sources the game paused stay paused
        Release(v);
    }
}

}  // namespace engine::sdl

#include "engine/backend/sdl/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Log.h"

namespace engine::sdl {

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(const MixerOptions& options,
                                                       std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(options.frequency, AUDIO_S16SYS, 2, options.bufferFrames) != 0) {
        why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    backend->rate_ = frequency;
    backend->format_ = format;
    backend->outputChannels_ = channels;
    backend->bufferFrames_ = options.bufferFrames;
    backend->limiter_.emplace(frequency, channels);
    const int count = Mix_AllocateChannels(options.channels);
    backend->voices_.resize(static_cast<size_t>(count));
    Mix_SetPostMix(&SdlMixerBackend::PostMix, backend.get());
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
    Mix_SetPostMix(nullptr, nullptr);
    if (limiter_ && limiter_->Frames() > 0) {
        Log::Info("audio: the limiter turned down " + std::to_string(limiter_->LimitedFrames()) +
                  " of " + std::to_string(limiter_->Frames()) + " frames");
    }
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    for (auto& [id, c] : chunks_) {
        Mix_FreeChunk(c.chunk);  // QuickLoad_RAW chunks do not own their samples
        SDL_free(c.data);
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

void SdlMixerBackend::PostMix(void* self, uint8_t* stream, int len) {
    auto* backend = static_cast<SdlMixerBackend*>(self);
    const int samples = len / 2;
    backend->limiter_->Process(reinterpret_cast<int16_t*>(stream), samples);
    if (Tap tap = backend->tap_.load()) {
        tap(backend->tapUser_.load(), reinterpret_cast<const int16_t*>(stream), samples);
    }
    backend->framesMixed_.fetch_add(samples / backend->outputChannels_, std::memory_order_release);
}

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
        cvt.buf = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(bytes) * cvt.len_mult));
        if (cvt.buf) {
            std::memcpy(cvt.buf, clip.data().data(), static_cast<size_t>(bytes));
            if (SDL_ConvertAudio(&cvt) == 0) {
                converted.data = cvt.buf;
                converted.chunk = Mix_QuickLoad_RAW(cvt.buf, static_cast<Uint32>(cvt.len_cvt));
                converted.seconds = clip.length();
            } else {
                SDL_free(cvt.buf);
            }
        }
    }
    // A clip that cannot be converted is remembered as silent, so it is not tried every time.
    return &chunks_.emplace(key, converted).first->second;
}

void SdlMixerBackend::Prepare(const AudioClip& clip) {
    ChunkFor(clip);
}

SdlMixerBackend::Voice* SdlMixerBackend::Find(int voice) const {
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return nullptr;
    Voice& v = voices_[static_cast<size_t>(voice)];
    return v.open ? &v : nullptr;
}

double SdlMixerBackend::Seconds(uint64_t from, uint64_t to) const {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlMixerBackend::Hold(Voice& v) {
    if (v.runningSince) v.played += Seconds(v.runningSince, SDL_GetPerformanceCounter());
    v.runningSince = 0;
}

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
        Mix_HaltChannel(voice);
        Mix_GroupChannel(voice, -1);
        *v = Voice{};
    }
}

void SdlMixerBackend::Play(int voice, const AudioClip& clip, bool loop) {
    Voice* v = Find(voice);
    if (!v) return;
    const Converted* c = ChunkFor(clip);
    Mix_HaltChannel(voice);
    v->started = v->paused = false;
    v->played = 0.0;
    v->runningSince = 0;
    if (!c->chunk) return;
    if (Mix_PlayChannel(voice, c->chunk, loop ? -1 : 0) < 0) return;
    v->started = true;
    v->loop = loop;
    v->length = c->seconds;
    if (allPaused_) Mix_Pause(voice);
    Release(*v);
}

void SdlMixerBackend::Pause(int voice) {
    Voice* v = Find(voice);
    if (!v || !v->started || v->paused) return;
    Hold(*v);
    v->paused = true;
    Mix_Pause(voice);
}

void SdlMixerBackend::Resume(int voice) {
    Voice* v = Find(voice);
    if (!v || !v->paused) return;
    v->paused = false;
    if (!allPaused_) Mix_Resume(voice);
    Release(*v);
}

void SdlMixerBackend::Stop(int voice) {
    if (Voice* v = Find(voice)) {
        Mix_HaltChannel(voice);
        v->started = v->paused = false;
        v->played = 0.0;
        v->runningSince = 0;
    }
}

bool SdlMixerBackend::Playing(int voice) const {
    const Voice* v = Find(voice);
    return v && v->started && !v->paused && Mix_Playing(voice) != 0;
}

double SdlMixerBackend::Position(int voice) const {
    const Voice* v = Find(voice);
    if (!v || !v->started || Mix_Playing(voice) == 0) return 0.0;
    double t = v->played;
    if (v->runningSince) t += Seconds(v->runningSince, SDL_GetPerformanceCounter());
    return v->loop && v->length > 0.0 ? std::fmod(t, v->length) : std::min(t, v->length);
}

void SdlMixerBackend::SetGain(int voice, float gain) {
    if (!Find(voice)) return;
    const float mixed = std::clamp(gain, 0.0f, 1.0f) * BusLimiter::kHeadroom;
    Mix_Volume(voice, static_cast<int>(std::lround(mixed * MIX_MAX_VOLUME)));
}

void SdlMixerBackend::SetGroup(int voice, int group) {
    if (Find(voice)) Mix_GroupChannel(voice, group);
}

void SdlMixerBackend::SetAllPaused(bool paused) {
    if (paused == allPaused_) return;
    for (size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (!v.open || !v.started || v.paused) continue;
        if (paused) {
            Hold(v);
            Mix_Pause(static_cast<int>(i));
        }
    }
    allPaused_ = paused;
    if (paused) return;
    for (size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (!v.open || !v.started || v.paused) continue;
        Mix_Resume(static_cast<int>(i));  // sources the game paused stay paused
        Release(v);
    }
}

}  // namespace engine::sdl

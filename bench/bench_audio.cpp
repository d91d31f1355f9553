// Sound through the real device path (SDL's disk driver, so no sound card is needed):
//   - the latency from a coin event to the first sample of the coin in the mixed output (goal:
//     at most one mixer buffer plus one frame);
//   - the audio thread's CPU time per second of audio with 16 sources playing (goal: under 2 %
//     of one core);
//   - heap allocations in steady frames of the game's scene with its sounds playing (goal: 0).
// Where the disk driver cannot open, the SDL benchmarks say so and skip.
#include <benchmark/benchmark.h>

#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "app/GameScene.h"
#include "audio/AudioManagerForCarGame.h"
#include "bench/AllocationCounter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/sdl/SdlMixerBackend.h"
#include "engine/input/InputSystem.h"
#include "game/player/PlayerHitDetection.h"
#include "game/score/ScoreTracker.h"
#include "game/track/Collectable.h"
#include "game/track/CollectableCollisionBehavior.h"
#include "game/track/SectionManager.h"
#include "tests/support/DataDir.h"

namespace {

using Clock = std::chrono::steady_clock;

// Opens the disk driver into /dev/null; `paced` keeps SDL's real-time pacing (one buffer per
// buffer's duration), otherwise it mixes as fast as it can.
engine::sdl::SdlMixerBackend* OpenDiskDevice(benchmark::State& state, bool paced) {
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    if (paced) {
        ::unsetenv("SDL_DISKAUDIODELAY");
    } else {
        ::setenv("SDL_DISKAUDIODELAY", "0", 1);
    }
    std::string why;
    auto mixer = engine::sdl::SdlMixerBackend::Open({}, why);
    if (!mixer) {
        state.SkipWithError(("SDL cannot open its disk audio driver: " + why).c_str());
        return nullptr;
    }
    engine::sdl::SdlMixerBackend* device = mixer.get();
    engine::AudioSystem::SetBackend(std::move(mixer));
    return device;
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Watches the mixed buffers for the first sample above a threshold.
struct OnsetTap {
    std::atomic<bool> armed{false};
    std::atomic<bool> heard{false};
    Clock::time_point at;
    int channels = 2, rate = 48000;

    static void Tap(void* self, const int16_t* samples, int count) {
        auto* t = static_cast<OnsetTap*>(self);
        if (!t->armed.load(std::memory_order_acquire)) return;
        for (int i = 0; i < count; ++i) {
            if (samples[i] > 1500 || samples[i] < -1500) {
                // The buffer goes out now; the sample sits i / channels frames into it.
                t->at = Clock::now() +
                        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                            static_cast<double>(i / t->channels) / t->rate));
                t->armed.store(false);
                t->heard.store(true, std::memory_order_release);
                return;
            }
        }
    }
};

void BM_CoinEventToFirstAudibleSample(benchmark::State& state) {
    test::ScopedDataDir data;
    engine::sdl::SdlMixerBackend* device = OpenDiskDevice(state, true);
    if (!device) return;
    {
        engine::Scene scene;
        scene.BeginLoad();
        auto& sounds = scene.CreateObject("Sounds").AddComponent<AudioManagerForCarGame>();
        auto& coin = scene.CreateObject("Coin").AddComponent<engine::AudioSource>();
        coin.clip = engine::AudioClip::Load("coin");
        sounds.sound_Coin = &coin;
        auto& collectable = scene.CreateObject("Collectable").AddComponent<Collectable>();
        scene.EndLoad();
        OnsetTap tap;
        tap.rate = device->OutputRate();
        tap.channels = device->OutputChannels();
        device->SetTap(&OnsetTap::Tap, &tap);
        double worst = 0;
        int n = 0;
        for (auto _ : state) {
            coin.Stop();
            // Events come at any point of the device's period.
            std::this_thread::sleep_for(std::chrono::microseconds(20000 + 1733 * (n++ % 7)));
            tap.heard.store(false);
            tap.armed.store(true, std::memory_order_release);
            const Clock::time_point event = Clock::now();
            CollectableCollisionBehavior::OnCollisionEvent.Raise(collectable);
            while (!tap.heard.load(std::memory_order_acquire))
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            const double seconds = std::chrono::duration<double>(tap.at - event).count();
            worst = std::max(worst, seconds);
            state.SetIterationTime(seconds);
        }
        device->SetTap(nullptr, nullptr);
        const double buffer = static_cast<double>(device->BufferFrames()) / device->OutputRate();
        state.counters["buffer_ms"] = buffer * 1e3;
        state.counters["worst_ms"] = worst * 1e3;
        state.counters["goal_ms"] = (buffer + 1.0 / 60.0) * 1e3;
    }
    engine::AudioSystem::SetBackend(nullptr);
}
BENCHMARK(BM_CoinEventToFirstAudibleSample)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

// The audio thread's CPU time over the buffers it mixes, read in the post-mix tap.
struct CpuTap {
    std::atomic<int64_t> buffers{0};
    double startCpu = 0, endCpu = 0;
    int64_t from = 0, to = 0;
    static void Tap(void* self, const int16_t*, int) {
        auto* t = static_cast<CpuTap*>(self);
        const int64_t b = t->buffers.fetch_add(1) + 1;
        if (b == t->from) t->startCpu = ThreadCpuSeconds();
        if (b == t->to) t->endCpu = ThreadCpuSeconds();
    }
};

void BM_MixingCostSixteenSources(benchmark::State& state) {
    engine::sdl::SdlMixerBackend* device = OpenDiskDevice(state, false);
    if (!device) return;
    {
        engine::Scene scene;
        scene.BeginLoad();
        const char* clips[] = {"music", "engine", "water", "confetti"};
        std::vector<engine::AudioSource*> sources;
        for (int i = 0; i < 16; ++i) {
            auto& s = scene.CreateObject("Source").AddComponent<engine::AudioSource>();
            s.clip = engine::AudioClip::Load(clips[i % 4]);
            s.loop = true;
            s.SetVolume(0.2f + 0.05f * static_cast<float>(i));
            sources.push_back(&s);
        }
        scene.EndLoad();
        for (auto* s : sources)
            s->Play();
        CpuTap tap;
        double share = 0;
        for (auto _ : state) {
            // Ten seconds of audio after a short warm-up.
            const int64_t perSecond = device->OutputRate() / device->BufferFrames();
            tap.buffers.store(0);
            tap.from = 20;
            tap.to = tap.from + 10 * perSecond;
            tap.startCpu = tap.endCpu = 0;
            device->SetTap(&CpuTap::Tap, &tap);
            while (tap.buffers.load() < tap.to + 1)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            device->SetTap(nullptr, nullptr);
            const double audioSeconds =
                static_cast<double>((tap.to - tap.from) * device->BufferFrames()) /
                device->OutputRate();
            share = (tap.endCpu - tap.startCpu) / audioSeconds;
            state.SetIterationTime(tap.endCpu - tap.startCpu);
        }
        state.counters["core_share_percent"] = share * 100.0;
        state.counters["cpu_ms_per_audio_s"] = share * 1e3;
    }
    engine::AudioSystem::SetBackend(nullptr);
}
BENCHMARK(BM_MixingCostSixteenSources)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The game's scene driving with its sounds: music and engine loop, a coin every 15 frames and
// a count tick every frame go through the sound routing (the car's hit detection is off, so the
// run goes on). Frames in which a section is spawned or removed are left out (instantiating a
// section allocates by nature), and so are the few in which the score passes a goal (the event
// log formats its line).
void BM_SteadyFrameWithSound(benchmark::State& state) {
    test::ScopedDataDir data;
    engine::sdl::SdlMixerBackend* device = OpenDiskDevice(state, true);
    if (!device) return;
    {
        engine::Scene scene;
        BuildGameScene(scene);
        auto* track = scene.FindComponent<SectionManager>();
        AudioManagerForCarGame* sounds = AudioManagerForCarGame::Instance.Get();
        // The car drives through everything, so the run never ends; the sounds come from here.
        scene.FindComponent<PlayerHitDetection>()->SetEnabled(false);
        scene.RunFrame(1.0f / 60);
        engine::InputSystem::QueueKey(engine::Key::D, true);
        scene.RunFrame(1.0f / 60);
        engine::InputSystem::QueueKey(engine::Key::D, false);
        for (int i = 0; i < 120; ++i)
            scene.RunFrame(1.0f / 60);
        long long steadyFrames = 0, steadyAllocations = 0, goalFrames = 0, n = 0;
        for (auto _ : state) {
            const double goal = ScoreTracker::Instance->CurrentScoreGoal();
            const int end = track->NextSpawnPositionZ();
            const size_t count = track->SpawnedSections().size();
            const long long before = bench::AllocationCount();
            if (++n % 15 == 0) sounds->PlaySound(sounds->sound_Coin.Get());
            sounds->PlaySound(sounds->sound_ScoreTick.Get());
            scene.RunFrame(1.0f / 60);
            const long long allocations = bench::AllocationCount() - before;
            if (goal != ScoreTracker::Instance->CurrentScoreGoal()) {
                ++goalFrames;  // the event log writes a line; the same without sound
            } else if (end == track->NextSpawnPositionZ() &&
                       count == track->SpawnedSections().size()) {
                ++steadyFrames;
                steadyAllocations += allocations;
            }
        }
        state.counters["allocs_per_steady_frame"] =
            static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames);
        state.counters["goal_frames"] = static_cast<double>(goalFrames);
        state.counters["music_playing"] = sounds->music_Main->isPlaying() ? 1 : 0;
    }
    engine::AudioSystem::SetBackend(nullptr);
}
BENCHMARK(BM_SteadyFrameWithSound)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();

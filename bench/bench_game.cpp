// The real game, built the way the executable builds it (GameApp, which calls BuildGameScene),
// played by the autopilot with 1/60 s frames: coins are collected, obstacles burst, the car
// drives onto oil and water, the event log writes its lines, runs end and restart.
//
// BM_GameFrame times every frame and reports medians for frames with a physics step and frames
// without one, and counts heap allocations per frame, leaving out only the frames in which a
// track section is spawned or removed (counted on their own: a section reuses the storage of
// earlier ones, but the first of a kind, a larger one and the run's restart allocate); frames in
// which a coin, a hit or a surface effect happened are counted on their own as well, and among
// them those in which the car drove on (a coin or a surface: steady frames) apart from those in
// which the run ended (a hit: the run's saves, board and end panel), which are counted on their
// own too. The per-frame counts are the frame thread's own allocations; the background writer's,
// which fall into whatever frame runs while it writes, are counted apart.
// BM_DailyGhostFrame counts the same on the day's track (--daily), where every run races the
// ghost of the best one before it: recording an attempt and driving the ghost must not allocate.
// BM_HeadlessTenMinutes plays ten minutes of game time headless and reports how many times
// faster than real time that ran.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "app/GameApp.h"
#include "bench/AllocationCounter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "game/daily/DailyTrack.h"
#include "game/daily/GhostCar.h"
#include "game/player/PlayerController.h"
#include "game/track/CollectableCollisionBehavior.h"
#include "game/track/EffectCollissionBehaviour.h"
#include "game/track/ObstacleCollisionBehaviour.h"
#include "game/track/SectionManager.h"
#include "tests/support/DataDir.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTenMinutesOfFrames = 10 * 60 * 60;

AppOptions Options() {
    AppOptions o;
    o.headless = true;
    o.autoplay = true;
    o.fixedDt = true;
    o.seed = 7;
    return o;
}

// What happened in the game, from its own events.
struct GameEvents {
    long long coins = 0, hits = 0, surfaces = 0;
    GameEvents() {
        CollectableCollisionBehavior::OnCollisionEvent.Subscribe<&GameEvents::Coin>(this);
        ObstacleCollisionBehaviour::OnCollisionEvent.Subscribe<&GameEvents::Hit>(this);
        EffectCollissionBehaviour::OnCollisionEvent.Subscribe<&GameEvents::Surface>(this);
    }
    ~GameEvents() {
        CollectableCollisionBehavior::OnCollisionEvent.Unsubscribe<&GameEvents::Coin>(this);
        ObstacleCollisionBehaviour::OnCollisionEvent.Unsubscribe<&GameEvents::Hit>(this);
        EffectCollissionBehaviour::OnCollisionEvent.Unsubscribe<&GameEvents::Surface>(this);
    }
    GameEvents(const GameEvents&) = delete;
    GameEvents& operator=(const GameEvents&) = delete;
    long long Total() const { return coins + hits + surfaces; }
    void Coin(Collectable&) { ++coins; }
    void Hit(Obstacle&) { ++hits; }
    void Surface(EffectObject&) { ++surfaces; }
};

double Median(std::vector<double>& v) {
    if (v.empty()) return 0.0;
    const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

void PlayFrames(benchmark::State& state, const AppOptions& options) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);  // the lines are still formatted
    test::ScopedDataDir data;
    GameEvents events;
    GameApp app(options);
    engine::Scene& scene = app.scene();
    const SectionManager* track = scene.FindComponent<SectionManager>();
    const PlayerController* car = scene.FindComponent<PlayerController>();
    const GhostCar* ghost = scene.FindComponent<GhostCar>(true);
    long long ghostFrames = 0;
    // Warm-up: the run starts after a second; buffers reach their size over the first runs.
    for (int i = 0; i < 3 * 60 * 60; ++i)
        app.RunFrame(AppOptions::kFixedDt);

    std::vector<double> withStep, withoutStep;
    withStep.reserve(1 << 20);
    withoutStep.reserve(1 << 20);
    long long steadyFrames = 0, steadyAllocations = 0, spawnFrames = 0, drivingFrames = 0;
    long long spawnAllocations = 0;
    long long eventFrames = 0, eventAllocations = 0, allocatingFrames = 0;
    long long drivingEventFrames = 0, drivingEventAllocations = 0;
    long long drivingOnFrames = 0, drivingAllocations = 0, allocatingDrivingFrames = 0;
    long long runEndFrames = 0, runEndAllocations = 0, otherThreadAllocations = 0;
    const GameEvents& seen = events;
    for (auto _ : state) {
        const int end = track->NextSpawnPositionZ();
        const size_t sections = track->SpawnedSections().size();
        const uint64_t steps = engine::PhysicsWorld::Of(scene).StepCount();
        const long long eventsBefore = seen.Total();
        const bool driving = car->playerActive;
        const long long before = bench::ThisThreadAllocationCount();
        const long long allBefore = bench::AllocationCount();
        const auto t0 = Clock::now();
        app.RunFrame(AppOptions::kFixedDt);
        const auto t1 = Clock::now();
        const long long allocations = bench::ThisThreadAllocationCount() - before;
        otherThreadAllocations += bench::AllocationCount() - allBefore - allocations;
        const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
        if (end != track->NextSpawnPositionZ() || sections != track->SpawnedSections().size()) {
            ++spawnFrames;
            spawnAllocations += allocations;
            continue;
        }
        ++steadyFrames;
        steadyAllocations += allocations;
        if (allocations > 0) ++allocatingFrames;
        const bool event = seen.Total() != eventsBefore;
        if (event) {
            ++eventFrames;
            eventAllocations += allocations;
        }
        if (!driving) continue;
        ++drivingFrames;
        if (ghost && ghost->Playing() && !ghost->Finished()) ++ghostFrames;
        if (car->playerActive) {  // still driving: the run did not end in this frame
            ++drivingOnFrames;
            drivingAllocations += allocations;
            if (allocations > 0) ++allocatingDrivingFrames;
            if (event) {
                ++drivingEventFrames;
                drivingEventAllocations += allocations;
            }
        } else {
            ++runEndFrames;
            runEndAllocations += allocations;
        }
        (engine::PhysicsWorld::Of(scene).StepCount() != steps ? withStep : withoutStep)
            .push_back(us);
    }
    const auto per = [](long long n, long long d) {
        return d > 0 ? static_cast<double>(n) / static_cast<double>(d) : 0.0;
    };
    state.counters["median_step_us"] = Median(withStep);
    state.counters["median_nostep_us"] = Median(withoutStep);
    state.counters["allocs_per_steady_frame"] = per(steadyAllocations, steadyFrames);
    state.counters["allocating_frames_pct"] = 100.0 * per(allocatingFrames, steadyFrames);
    state.counters["allocs_per_driving_frame"] = per(drivingAllocations, drivingOnFrames);
    state.counters["allocating_driving_frames"] = static_cast<double>(allocatingDrivingFrames);
    state.counters["allocs_per_event_frame"] = per(eventAllocations, eventFrames);
    state.counters["event_frames"] = static_cast<double>(eventFrames);
    state.counters["allocs_per_driving_event_frame"] =
        per(drivingEventAllocations, drivingEventFrames);
    state.counters["driving_event_frames"] = static_cast<double>(drivingEventFrames);
    state.counters["driving_frames"] = static_cast<double>(drivingFrames);
    state.counters["allocs_per_run_end_frame"] = per(runEndAllocations, runEndFrames);
    state.counters["run_end_frames"] = static_cast<double>(runEndFrames);
    state.counters["other_thread_allocs"] = static_cast<double>(otherThreadAllocations);
    state.counters["spawn_frames"] = static_cast<double>(spawnFrames);
    state.counters["allocs_per_spawn_frame"] = per(spawnAllocations, spawnFrames);
    state.counters["ghost_frames"] = static_cast<double>(ghostFrames);
    state.counters["coins"] = static_cast<double>(events.coins);
    state.counters["hits"] = static_cast<double>(events.hits);
    state.counters["surfaces"] = static_cast<double>(events.surfaces);
}
void BM_GameFrame(benchmark::State& state) {
    PlayFrames(state, Options());
}
BENCHMARK(BM_GameFrame)->Iterations(kTenMinutesOfFrames)->Unit(benchmark::kMillisecond);

void BM_DailyGhostFrame(benchmark::State& state) {
    AppOptions options = Options();
    options.daily = ParseDailyDate("2027-01-04");
    PlayFrames(state, options);
}
BENCHMARK(BM_DailyGhostFrame)->Iterations(kTenMinutesOfFrames)->Unit(benchmark::kMillisecond);

// Track sections spawned and removed the way the section manager does it, every template in turn
// (mirrored on the manager's coin flip), one frame each: allocations per section spawned and
// removed, once every template has come and gone twice (a section's objects, components and
// lists are kept in recycled blocks for the next one), and in the first round for comparison.
void BM_SectionChurn(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    test::ScopedDataDir data;
    AppOptions options = Options();
    options.autoplay = false;  // the car waits at the start; the manager neither spawns nor removes
    GameApp app(options);
    engine::Scene& scene = app.scene();
    SectionManager* track = scene.FindComponent<SectionManager>();
    const auto& catalogue = track->Sections()->SectionTemplates();
    size_t next = 0;
    const auto churn = [&] {
        track->SpawnSection(*catalogue[next++ % catalogue.size()]);
        scene.Destroy(track->spawnedSections.front()->sceneObject());
        track->spawnedSections.erase(track->spawnedSections.begin());
        app.RunFrame(AppOptions::kFixedDt);
    };
    app.RunFrame(AppOptions::kFixedDt);
    const long long coldBefore = bench::AllocationCount();
    for (size_t i = 0; i < catalogue.size(); ++i)
        churn();
    const long long cold = bench::AllocationCount() - coldBefore;
    for (size_t i = 0; i < catalogue.size(); ++i)
        churn();
    long long sections = 0, allocations = 0;
    for (auto _ : state) {
        const long long before = bench::AllocationCount();
        churn();
        allocations += bench::AllocationCount() - before;
        ++sections;
    }
    state.counters["allocs_per_section"] =
        static_cast<double>(allocations) / static_cast<double>(sections);
    state.counters["allocs_per_section_first_round"] =
        static_cast<double>(cold) / static_cast<double>(catalogue.size());
}
BENCHMARK(BM_SectionChurn)->Iterations(2100);

void BM_HeadlessTenMinutes(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    test::ScopedDataDir data;
    double seconds = 0, cpuSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const std::clock_t c0 = std::clock();
        GameApp app(Options());
        for (int i = 0; i < kTenMinutesOfFrames; ++i)
            app.RunFrame(AppOptions::kFixedDt);
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
        cpuSeconds += static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
    }
    const double n = static_cast<double>(state.iterations());
    // Wall time counts the waits for the disk (saves are synced); CPU time leaves them out.
    state.counters["x_real_time"] = 600.0 / (seconds / n);
    state.counters["x_real_time_cpu"] = 600.0 / (cpuSeconds / n);
}
BENCHMARK(BM_HeadlessTenMinutes)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

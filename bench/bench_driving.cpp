// A steady driving frame: the car, its contacts, the score and the endless track, alone and
// with the interface that answers a run (the readout rebuilt every physics step). Heap
// allocations are counted per frame, leaving out the frames in which a section is spawned or
// removed (instantiating a section allocates by nature).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "tests/support/DataDir.h"
#include "tests/support/DrivingScene.h"
#include "tests/support/PresentationScene.h"

namespace {

template <class SceneT>
struct SteadyDriving {
    test::ScopedDataDir data;
    SceneT scene;
    long long steadyFrames = 0, steadyAllocations = 0, spawnFrames = 0;

    SteadyDriving() {
        scene.Frames(2);
        scene.Tap();  // the run starts
        scene.Frames(300);
    }
    void Frame() {
        const int end = scene.track->NextSpawnPositionZ();
        const size_t count = scene.track->SpawnedSections().size();
        const long long before = bench::AllocationCount();
        scene.scene.RunFrame(1.0f / 60.0f);
        const long long allocations = bench::AllocationCount() - before;
        if (end != scene.track->NextSpawnPositionZ() ||
            count != scene.track->SpawnedSections().size()) {
            ++spawnFrames;
        } else {
            ++steadyFrames;
            steadyAllocations += allocations;
        }
    }
};

template <class SceneT>
void BM_SteadyDrivingFrame(benchmark::State& state) {
    SteadyDriving<SceneT> d;
    for (auto _ : state)
        d.Frame();
    state.counters["allocs_per_steady_frame"] =
        static_cast<double>(d.steadyAllocations) / static_cast<double>(d.steadyFrames);
    state.counters["spawn_frames"] = static_cast<double>(d.spawnFrames);
    state.counters["playing"] = d.scene.car->playerActive ? 1 : 0;
}
BENCHMARK(BM_SteadyDrivingFrame<test::DrivingScene>)->Iterations(20000);
BENCHMARK(BM_SteadyDrivingFrame<test::PresentationScene>)->Iterations(20000);

}  // namespace

BENCHMARK_MAIN();

// Contact detection on a driving scene: 1, 5, 20 or 80 track sections along z (about 60, 300,
// 1200 and 4800 colliders; the real game has 26-54), 60 colliders each, a few of them moving,
// and the car travelling up and down the track. The second argument packs the sections four
// times as densely (10 m instead of 40), so far more boxes overlap along z. One step is: refresh
// the moved shapes, find overlapping pairs, test them exactly and track which contacts began. The
// sort-and-sweep step is measured against the loop a careful programmer would write without one:
// every pair, rejected on bounding boxes before the exact test. The ratio of the two (medians of
// the repetitions' CPU times) is printed after the table for each scene. "allocs_per_step" counts
// heap allocations inside the timed loop (a steady step should make none).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <new>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Overlap.h"
#include "engine/physics/SweepAndPrune.h"

namespace {

using namespace engine;

// ---- The scene ----------------------------------------------------------------------------------

constexpr float kSectionLength = 40.0f;
constexpr float kDenseSectionLength = 10.0f;
constexpr int kCollidersPerSection = 60;
// Every motion repeats within this many steps, so after one period of warm-up every buffer has
// seen its largest size and the timed steps are steady.
constexpr int kPeriod = 1000;

struct Collider {
    Matrix4 section;  // the section root, mirrored on every other section
    Vector3 position;
    float yawDegrees;
    bool sphere;
    Vector3 size;                // box size, or the radius in x
    float swayAmplitude = 0.0f;  // side-to-side motion in the section's x
    int swayPeriod = kPeriod;
    float phase = 0.0f;
};

WorldShape ShapeAt(const Collider& c, int step) {
    Vector3 p = c.position;
    if (c.swayAmplitude != 0.0f) {
        p.x += c.swayAmplitude *
               std::sin(c.phase + 6.2831853f * float(step % c.swayPeriod) / float(c.swayPeriod));
    }
    const Matrix4 world = c.section * glm::translate(Matrix4(1.0f), p) *
                          glm::mat4_cast(Euler({0.0f, c.yawDegrees, 0.0f}));
    if (c.sphere) return MakeWorldSphere(world, {0, 0, 0}, c.size.x);
    return MakeWorldBox(world, {0, 0, 0}, c.size);
}

struct Scene {
    float sectionLength = kSectionLength;
    std::vector<Collider> colliders;
    std::vector<uint32_t> moving;
    std::vector<ContactTracker::Id> ids;
    std::vector<WorldShape> shapes;
    std::vector<Aabb> bounds;
    int step = 0;

    // Reshapes what moves this step; static shapes and bounds stay as built.
    void Advance() {
        ++step;
        for (uint32_t i : moving) {
            shapes[i] = ShapeAt(colliders[i], step);
            bounds[i] = AabbOf(shapes[i]);
        }
    }
};

Scene BuildScene(int sections, bool dense) {
    Scene scene;
    const float length = dense ? kDenseSectionLength : kSectionLength;
    scene.sectionLength = length;
    std::mt19937 rng(2024);
    std::uniform_real_distribution<float> x(-6.0f, 6.0f);
    std::uniform_real_distribution<float> z(0.0f, length);
    std::uniform_real_distribution<float> yaw(0.0f, 360.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const int swayPeriods[] = {100, 125, 200, 250};

    for (int s = 0; s < sections; ++s) {
        const float mirror = s % 2 == 1 ? -1.0f : 1.0f;
        const Matrix4 root = glm::translate(Matrix4(1.0f), {0.0f, 0.0f, s * length}) *
                             glm::scale(Matrix4(1.0f), {mirror, 1.0f, 1.0f});
        // Boundary walls along both edges; they touch the next section's walls end to end.
        for (float side : {-6.5f, 6.5f}) {
            scene.colliders.push_back(
                {root, {side, 1.0f, length / 2}, 0.0f, false, {0.5f, 2.0f, length}});
        }
        for (int i = 2; i < kCollidersPerSection; ++i) {
            Collider c{root, {x(rng), 0.5f, z(rng)}, yaw(rng), false, {1, 1, 1}};
            const float kind = unit(rng);
            if (kind < 0.35f) {  // coin
                c.sphere = true;
                c.size = Vector3(0.4f);
                c.position.y = 0.8f;
            } else if (kind < 0.7f) {  // small obstacle
                c.size = Vector3(0.6f + unit(rng), 0.6f + unit(rng), 0.6f + unit(rng));
            } else if (kind < 0.85f) {  // large obstacle
                c.size = {2.0f + unit(rng), 2.0f, 1.5f + unit(rng)};
                c.position.y = 1.0f;
            } else {  // oil or water patch
                c.size = {2.0f, 0.05f, 3.0f};
                c.position.y = 0.03f;
            }
            if (unit(rng) < 0.15f) {  // movers
                c.swayAmplitude = 1.0f + unit(rng);
                c.swayPeriod = swayPeriods[i % 4];
                c.phase = 6.2831853f * unit(rng);
            }
            scene.colliders.push_back(c);
        }
    }
    // The car drives up and down the whole track.
    scene.colliders.push_back({Matrix4(1.0f), {0.0f, 0.5f, 0.0f}, 0.0f, false, {1.8f, 1.0f, 3.5f}});
    const auto car = static_cast<uint32_t>(scene.colliders.size() - 1);

    for (uint32_t i = 0; i < scene.colliders.size(); ++i) {
        if (scene.colliders[i].swayAmplitude != 0.0f || i == car) scene.moving.push_back(i);
        scene.ids.push_back(1'000'000 + 7 * uint64_t(i));  // stable ids unrelated to indices
        scene.shapes.push_back(ShapeAt(scene.colliders[i], 0));
        scene.bounds.push_back(AabbOf(scene.shapes[i]));
    }
    // The car sways across the track, and its z is set from the step in CarStep.
    scene.colliders[car].swayAmplitude = 4.0f;
    scene.colliders[car].swayPeriod = 250;
    return scene;
}

// The car's own motion: along z through all sections and back once per period.
void MoveCar(Scene& scene) {
    const uint32_t car = scene.moving.back();
    const float t = float(scene.step % kPeriod) / float(kPeriod);
    const float span = float(scene.colliders.size() / kCollidersPerSection) * scene.sectionLength;
    scene.colliders[car].position.z = span * (t < 0.5f ? 2.0f * t : 2.0f - 2.0f * t);
}

// ---- The two ways of stepping
// --------------------------------------------------------------------

struct SweepStep {
    SweepAndPrune sweep;
    ContactTracker tracker;
    std::vector<ContactTracker::Pair> overlapping;

    void Run(Scene& scene) {
        MoveCar(scene);
        scene.Advance();
        sweep.Update(scene.bounds);
        overlapping.clear();
        for (auto [a, b] : sweep.Pairs()) {
            if (Overlaps(scene.shapes[a], scene.shapes[b])) {
                overlapping.emplace_back(scene.ids[a], scene.ids[b]);
            }
        }
        tracker.Update(overlapping);
    }

    size_t ExactTests(const Scene&) const { return sweep.Pairs().size(); }
};

struct BruteForceStep {
    ContactTracker tracker;
    std::vector<ContactTracker::Pair> overlapping;

    void Run(Scene& scene) {
        MoveCar(scene);
        scene.Advance();
        overlapping.clear();
        const auto n = static_cast<uint32_t>(scene.shapes.size());
        for (uint32_t a = 0; a < n; ++a) {
            const Aabb& boundsA = scene.bounds[a];
            for (uint32_t b = a + 1; b < n; ++b) {
                if (!Overlaps(boundsA, scene.bounds[b])) continue;
                if (Overlaps(scene.shapes[a], scene.shapes[b])) {
                    overlapping.emplace_back(scene.ids[a], scene.ids[b]);
                }
            }
        }
        tracker.Update(overlapping);
    }

    size_t ExactTests(const Scene& scene) const {
        return scene.shapes.size() * (scene.shapes.size() - 1) / 2;  // bounding-box tests
    }
};

// Both ways must find the same contacts (over a whole period for the smaller scenes), or the
// timing compares nothing.
bool StepsAgree(int sections, bool dense) {
    static std::map<std::pair<int, bool>, bool> agreed;
    if (auto it = agreed.find({sections, dense}); it != agreed.end()) return it->second;
    const bool agree = [sections, dense] {
        Scene sweepScene = BuildScene(sections, dense);
        Scene everyScene = BuildScene(sections, dense);
        SweepStep sweep;
        BruteForceStep every;
        const int steps = sections > 20 ? kPeriod / 10 : kPeriod;
        for (int i = 0; i < steps; ++i) {
            sweep.Run(sweepScene);
            every.Run(everyScene);
            if (sweep.tracker.Touching() != every.tracker.Touching() ||
                sweep.tracker.Began() != every.tracker.Began()) {
                return false;
            }
        }
        return true;
    }();
    agreed[{sections, dense}] = agree;
    return agree;
}

template <typename Step>
void RunContactStep(benchmark::State& state) {
    const int sections = static_cast<int>(state.range(0));
    const bool dense = state.range(1) == 1;
    if (!StepsAgree(sections, dense)) {
        state.SkipWithError("contacts differ from testing every pair");
        return;
    }
    Scene scene = BuildScene(sections, dense);
    Step step;
    for (int i = 0; i < kPeriod; ++i)
        step.Run(scene);  // warm-up: buffers reach full size

    double contacts = 0;
    double began = 0;
    double tested = 0;
    const uint64_t allocationsBefore = static_cast<uint64_t>(bench::AllocationCount());
    for (auto _ : state) {
        step.Run(scene);
        benchmark::DoNotOptimize(step.tracker.Began().data());
        contacts += double(step.tracker.Touching().size());
        began += double(step.tracker.Began().size());
        tested += double(step.ExactTests(scene));
    }
    const uint64_t allocations =
        static_cast<uint64_t>(bench::AllocationCount()) - allocationsBefore;
    state.counters["colliders"] = double(scene.shapes.size());
    state.counters["contacts"] = benchmark::Counter(contacts, benchmark::Counter::kAvgIterations);
    state.counters["exact_tests"] = benchmark::Counter(tested, benchmark::Counter::kAvgIterations);
    state.counters["began"] = benchmark::Counter(began, benchmark::Counter::kAvgIterations);
    state.counters["allocs_per_step"] =
        benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}

void BM_ContactStep_SweepAndPrune(benchmark::State& state) {
    RunContactStep<SweepStep>(state);
}
void BM_ContactStep_EveryPair(benchmark::State& state) {
    RunContactStep<BruteForceStep>(state);
}

// {sections, dense}: the sizes of the real game, the three spread-out tracks, a dense one.
void Scenes(benchmark::internal::Benchmark* b) {
    for (int sections : {1, 5, 20, 80})
        b->Args({sections, 0});
    b->Args({20, 1});
    b->Repetitions(5)->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_ContactStep_SweepAndPrune)->Apply(Scenes);
BENCHMARK(BM_ContactStep_EveryPair)->Apply(Scenes);

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Prints how many times faster the sweep is than testing every pair, from the medians of the
// repetitions' CPU times (a single repetition on a loaded machine says little).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration) {
                cpuTimes_[run.run_name.function_name][run.run_name.args].push_back(
                    run.GetAdjustedCPUTime());
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto& sweeps = cpuTimes_["BM_ContactStep_SweepAndPrune"];
        const auto& every = cpuTimes_["BM_ContactStep_EveryPair"];
        for (const auto& [args, sweepTimes] : sweeps) {
            const auto other = every.find(args);
            const double sweep = Median(sweepTimes);
            if (other == every.end() || sweep <= 0) continue;
            GetOutputStream() << "sections/dense " << args << ": every pair (bounds first) / "
                              << "sweep-and-prune, median CPU time per step: "
                              << Median(other->second) / sweep << "x\n";
        }
    }

private:
    std::map<std::string, std::map<std::string, std::vector<double>>> cpuTimes_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

// Engine core: per-frame dispatch against a plain virtual loop, event raises, routine resumes,
// and heap allocations in a steady frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Scene.h"
#include "engine/events/Event.h"

namespace {

// OnFrame and PlainTick are both empty virtuals, so the time measured is the cost of reaching
// them: through the scene's frame for one, through a bare pointer loop for the other.
class Ticker : public engine::Component {
    ENGINE_COMPONENT(Ticker)
public:
    virtual void PlainTick() {}

protected:
    void OnFrame() override {}
};

constexpr int kComponents = 10000;

// The tickers are borrowed pointers into the scene, so they are usable only as long as this struct
// lives.
struct DispatchScene {
    engine::Scene scene;
    std::vector<Ticker*> tickers;
    DispatchScene() {
        for (int i = 0; i < kComponents; ++i) {
            tickers.push_back(&scene.CreateObject("T").AddComponent<Ticker>());
        }
        scene.RunFrame(0.0f);  // first frames; the unused hooks leave their lists
        scene.RunFrame(0.0f);
    }
};

void BM_FrameDispatch(benchmark::State& state) {
    DispatchScene s;
    for (auto _ : state)
        s.scene.RunFrame(0.0f);
    // One item is one component in one frame: 100 iterations count as 1,000,000 items, which makes
    // the rate comparable with the plain loop's.
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_FrameDispatch);

void BM_PlainVirtualLoop(benchmark::State& state) {
    DispatchScene s;
    for (auto _ : state) {
        for (Ticker* t : s.tickers)
            t->PlainTick();
        // Makes the compiler treat memory as changed, so it cannot carry what it knows about the
        // tickers from one pass to the next.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_PlainVirtualLoop);

// Both in one run, interleaved, so the ratio does not depend on the machine's mood.
void BM_DispatchRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    DispatchScene s;
    double frame = 0, plain = 0;
    long long allocations = 0;  // inside the frames only, not the benchmark's own bookkeeping
    for (auto _ : state) {
        // The allocation count is read outside the t0 to t1 interval, so reading it adds nothing
        // to the frame time.
        const long long before = bench::AllocationCount();
        const auto t0 = Clock::now();
        s.scene.RunFrame(0.0f);
        const auto t1 = Clock::now();
        allocations += bench::AllocationCount() - before;
        for (Ticker* t : s.tickers)
            t->PlainTick();
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        frame += std::chrono::duration<double, std::micro>(t1 - t0).count();
        plain += std::chrono::duration<double, std::micro>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_us"] = frame / n;
    state.counters["plain_us"] = plain / n;
    // A ratio of the two sums, so the iteration count cancels out: 600 us of frames against 200 us
    // of plain loops gives 3.
    state.counters["ratio"] = frame / plain;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
}
BENCHMARK(BM_DispatchRatio);

struct Listener {
    int hits = 0;
    void On(int v) { hits += v; }
};

void BM_EventRaise(benchmark::State& state) {
    // Being static, the event outlives each call of this function, while the listeners are local;
    // they must be unsubscribed before returning.
    static engine::Event<int> event;
    std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
    // The vector has its final size before this loop and never grows, so the subscribed addresses
    // stay valid.
    for (Listener& l : listeners)
        event.Subscribe<&Listener::On>(&l);
    const long long allocsBefore = bench::AllocationCount();
    for (auto _ : state)
        event.Raise(1);
    // The total over the whole loop, not an average per raise.
    state.counters["allocs"] = static_cast<double>(bench::AllocationCount() - allocsBefore);
    for (Listener& l : listeners)
        event.Unsubscribe<&Listener::On>(&l);
    benchmark::DoNotOptimize(listeners.data());
}
BENCHMARK(BM_EventRaise)->Arg(1)->Arg(10)->Arg(100);

// Never finishes: each resume adds one and suspends until the next frame. The counter is held by
// reference, so it must outlive the last resume.
engine::Routine EveryFrame(long long& counter) {
    for (;;) {
        ++counter;
        co_await engine::NextFrame{};
    }
}

void BM_ResumeRoutines(benchmark::State& state) {
    engine::Scene scene;
    auto& owner = scene.CreateObject("Owner").AddComponent<Ticker>();
    long long resumes = 0;
    // All routines share one owner, so a frame holds 10,000 resumes but just one component's
    // dispatch.
    for (int i = 0; i < kComponents; ++i)
        owner.StartRoutine(EveryFrame(resumes));
    for (int i = 0; i < 3; ++i)
        scene.RunFrame(0.016f);  // settle the lists' storage
    const long long allocsBefore = bench::AllocationCount();
    for (auto _ : state)
        scene.RunFrame(0.016f);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - allocsBefore) /
        static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kComponents);
    benchmark::DoNotOptimize(resumes);
}
BENCHMARK(BM_ResumeRoutines);

}  // namespace

BENCHMARK_MAIN();

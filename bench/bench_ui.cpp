// Interface layer: a steady interface frame (running tweens, a held button with a bound call,
// a pointer moving over the elements) must allocate nothing; hit-testing cost per element.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UITransform.h"
#include "ui/HoldButton.h"
#include "ui/UITweenPosition.h"
#include "ui/UITweenScale.h"

namespace {

// A canvas of panels plus one held button, all driven by the caller through scene and events. The
// button's listener captures this, so an instance must stay where it was constructed.
struct UIScene {
    engine::Scene scene;
    engine::SceneObject* canvas = nullptr;
    engine::UIEventSystem* events = nullptr;
    int held = 0;

    explicit UIScene(int panels) {
        canvas = &scene.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        events = &scene.CreateObject("EventSystem").AddComponent<engine::UIEventSystem>();
        // A grid of panels, every other one sliding or scaling for a very long time.
        for (int i = 0; i < panels; ++i) {
            engine::SceneObject& p = scene.CreateObject("Panel", canvas);
            auto& t = p.AddComponent<engine::UITransform>();
            // Ten panels to a row at a pitch of 100: panel 25 lands at (50, -700). The size of 90
            // leaves a gap of 10 between neighbours.
            t.anchoredPosition = {static_cast<float>((i % 10) * 100 - 450),
                                  static_cast<float>((i / 10) * 100 - 900)};
            t.sizeDelta = {90, 90};
            p.AddComponent<engine::Image>();
            // Of 100 panels, 25 slide, 25 scale and the 50 odd-numbered ones stay still.
            if (i % 4 == 0) {
                auto& slide = p.AddComponent<Thornquill::UI::UITweenPosition>();
                slide.autoPosition = true;
                slide.getEdgeFrom = Thornquill::UI::UITweenPosition::EdgeType::Screen;
                // At frame steps of 0.016 this takes about 62 million frames, so no tween finishes
                // while frames are being measured.
                slide.tweenDuration = 1e6f;
                slide.TweenOut();
            } else if (i % 4 == 2) {
                auto& pop = p.AddComponent<Thornquill::UI::UITweenScale>();
                pop.tweenCurve.easeType = Thornquill::TweenCurve::EaseType::OutBack;
                pop.tweenDuration = 1e6f;
                pop.TweenIn();
            }
        }
        engine::SceneObject& b = scene.CreateObject("Hold", canvas);
        b.AddComponent<engine::UITransform>().sizeDelta = {1080, 1920};
        // The button is as large as 1080 x 1920; as a raycast target it would compete with the
        // panels for the pointer.
        b.AddComponent<engine::Image>().raycastTarget = false;
        auto& hold = b.AddComponent<Thornquill::UI::HoldButton>();
        hold.OnButtonHold.AddListener([this] { ++held; });
        // The argument is true because the call targets the button's own object, which has to stay
        // active to go on being held.
        hold.OnButtonHold.AddCall(&b, "SetActive", engine::BoundCall::Argument::Bool).boolArgument =
            true;
        for (int i = 0; i < 5; ++i)
            scene.RunFrame(0.016f);  // first frames, settled lists
        // Pressed directly, since the image takes no raycasts, and no release is sent, so the hold
        // lasts into the measured frames.
        hold.OnPointerDown({});
    }
};

void BM_SteadyInterfaceFrame(benchmark::State& state) {
    UIScene s(static_cast<int>(state.range(0)));
    float x = 0;
    // Ten frames with a moving pointer let first-time allocations happen before the count is read.
    for (int i = 0; i < 10; ++i) {
        s.events->PointerMove({x += 7, 900});
        s.scene.RunFrame(0.016f);
    }
    const long long allocsBefore = bench::AllocationCount();
    for (auto _ : state) {
        // x climbs in sevens to 1001, the first value above 1000, then restarts at 0.
        x = x > 1000 ? 0 : x + 7;
        s.events->PointerMove({x, 900});
        s.scene.RunFrame(0.016f);
    }
    const double n = static_cast<double>(state.iterations());
    const double allocs = static_cast<double>(bench::AllocationCount() - allocsBefore) / n;
    state.counters["allocs_per_frame"] = allocs;
    // The average covers the whole loop, so a single allocation in one frame is enough to fail the
    // run.
    if (allocs > 0) state.SkipWithError("a steady interface frame allocated");
    benchmark::DoNotOptimize(s.held);
}
BENCHMARK(BM_SteadyInterfaceFrame)->Arg(100)->Arg(400);

void BM_Raycast(benchmark::State& state) {
    UIScene s(static_cast<int>(state.range(0)));
    float x = 0;
    for (auto _ : state) {
        x = x > 1000 ? 0 : x + 13;
        benchmark::DoNotOptimize(s.events->Raycast({x, 900}));
    }
    // Counts panels, not raycasts, so the reported rate is per panel and comparable between 100
    // and 400.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Raycast)->Arg(100)->Arg(400);

}  // namespace

BENCHMARK_MAIN();

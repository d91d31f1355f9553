// Loading the game as data: the content library from assets/content and the game's scene from
// assets/scenes/Game.json into a fresh scene, up to the end of its first frame (the cold start's
// share that the content decides; the goal for the whole start is 300 ms).
#include <benchmark/benchmark.h>

#include "app/GameScene.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

namespace {

void BM_LoadContentLibrary(benchmark::State& state) {
    RegisterAllTypes();
    for (auto _ : state) {
        engine::ContentLibrary library;
        library.LoadFolder("content");
        benchmark::DoNotOptimize(library.loadedCount());
    }
}
BENCHMARK(BM_LoadContentLibrary)->Unit(benchmark::kMillisecond);

void BM_LoadGameSceneToFirstFrame(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    GameContent();  // the library once, as the program loads it
    for (auto _ : state) {
        engine::Scene scene;
        BuildGameScene(scene);
        scene.RunFrame(1.0f / 60);
    }
}
BENCHMARK(BM_LoadGameSceneToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Scene files: any bytes, as a scene file read against the game's content library, load into a
// scene or are left out object by object, without a fault the sanitizers see; the file counts
// as read exactly when it is {"objects": [...]}, and no more roots load than it lists; what
// loaded is started and runs a few frames.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "app/GameScene.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Scene.h"
#include "fuzz/support/EntrySeeds.h"
#include "fuzz/support/OneFileAssets.h"
#include "fuzz/support/Scratch.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Scratch();
    // Without the game's content every reference would name nothing: no run worth making.
    if (GameContent().loadedCount() == 0 || GameContent().refusedCount() != 0) {
        std::fprintf(stderr, "the game's content did not load whole\n");
        std::abort();
    }
    fuzz::WriteEntrySeeds("scenes");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::OneFileAssets assets("scenes", "Fuzz.json", fuzz::Text(data, size));
    engine::Scene scene;
    scene.BeginLoad();
    const engine::SceneLoadResult result =
        engine::LoadScene(scene, assets.Path(), GameContent(), assets);
    const nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    const auto objects = document.is_object() ? document.find("objects") : document.end();
    const bool listed = objects != document.end() && objects->is_array();
    if (result.read != listed || result.objects > (listed ? static_cast<int>(objects->size()) : 0))
        __builtin_trap();
    // Then as the game goes on from a loaded scene: every component created and enabled, and a
    // few frames run on what the file gave them.
    scene.EndLoad();
    for (int frame = 0; frame < 3; ++frame)
        scene.RunFrame(1.0f / 60);
    return 0;
}

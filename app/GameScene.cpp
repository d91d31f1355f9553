#include "app/GameScene.h"

#include "app/EventLog.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/presentation/ModalPanel.h"

void RegisterAllTypes() {
    static const bool kRegistered = [] {
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        return true;
    }();
    (void)kRegistered;
}

const engine::ContentLibrary& GameContent() {
    static const engine::ContentLibrary& library = []() -> engine::ContentLibrary& {
        RegisterAllTypes();
        // The object table its objects register in is made first, so it outlives the library.
        engine::detail::SlotGenerations();
        static engine::ContentLibrary loaded;
        loaded.LoadFolder("content");
        return loaded;
    }();
    return library;
}

engine::SceneLoadResult BuildGameScene(engine::Scene& scene, Driver driver) {
    const engine::ContentLibrary& library = GameContent();
    scene.BeginLoad();
    const engine::SceneLoadResult result = engine::LoadScene(scene, "scenes/Game.json", library);
    // The program's own: the game's events to the console.
    scene.CreateObject("Event Log").AddComponent<EventLog>();
    scene.EndLoad();
    if (driver == Driver::Machine) ModalPanel::PutAwayAll();
    return result;
}

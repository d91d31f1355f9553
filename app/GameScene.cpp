#include "app/GameScene.h"

#include "app/EventLog.h"
#include "app/GameProgression.h"
#include "app/QuestPanel.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "game/GameTypes.h"
#include "game/presentation/CrashBeat.h"
#include "game/presentation/EndScreenBehaviour.h"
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
        const auto root = engine::Resources::AssetsRoot();
        loaded.LoadFolder(root / "content", root);
        return loaded;
    }();
    return library;
}

namespace {

// The quest panel shows between runs; the end screen's count and stars sit where its cards do,
// so the cards step aside from the end of the crash's beat until the next run is set up.
void KeepQuestsOffTheEndScreen(engine::Scene& scene) {
    auto* beat = scene.FindComponent<CrashBeat>(true);
    const engine::Ref<engine::SceneObject> quests = scene.Find("Interface/Content/Quest Panel");
    if (!beat || !quests) return;
    beat->onBeatOver.AddListener([quests] {
        if (quests) quests->SetActive(false);
    });
    if (auto* screen = beat->GetComponent<EndScreenBehaviour>()) {
        screen->onGameStart.AddListener([quests] {
            if (quests) quests->SetActive(true);
        });
    }
}

}  // namespace

engine::SceneLoadResult BuildGameScene(engine::Scene& scene, Driver driver) {
    const engine::ContentLibrary& library = GameContent();
    scene.BeginLoad();
    const auto root = engine::Resources::AssetsRoot();
    const engine::SceneLoadResult result =
        engine::LoadScene(scene, root / "scenes" / "Game.json", library, "scenes/Game.json");
    // The program's own: the game's events to the console.
    scene.CreateObject("Event Log").AddComponent<EventLog>();
    // Built in code into the loaded scene's holder: the quest panel.
    if (engine::SceneObject* quests = scene.Find("Interface/Content/Quest Panel")) {
        AddQuestPanel(scene, *quests, AddProgression(scene));
        KeepQuestsOffTheEndScreen(scene);
    } else {
        engine::Log::Error("scenes/Game.json: no Interface/Content/Quest Panel for the quests");
    }
    scene.EndLoad();
    if (driver == Driver::Machine) ModalPanel::PutAwayAll();
    return result;
}

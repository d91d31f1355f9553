#include "app/GameScene.h"

#include "app/EventLog.h"
#include "app/GameAudio.h"
#include "app/GameLiveOps.h"
#include "app/GameProgression.h"
#include "app/LiveOpsPanels.h"
#include "app/QuestPanel.h"
#include "app/SettingsPanel.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "game/GameTypes.h"
#include "game/presentation/CrashBeat.h"
#include "game/presentation/EndScreenBehaviour.h"
#include "game/presentation/UserInterfaceManager.h"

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

engine::SceneLoadResult BuildGameScene(engine::Scene& scene) {
    const engine::ContentLibrary& library = GameContent();
    scene.BeginLoad();
    // The sounds first (built in code): what the interface creates at load finds them.
    AddGameAudio(scene);
    const engine::SceneLoadResult result = engine::LoadScene(scene, "scenes/Game.json", library);
    // The program's own: the game's events to the console.
    scene.CreateObject("Event Log").AddComponent<EventLog>();
    // Built in code on top of the loaded scene: the quest, live-operation and settings panels
    // (in this order, each over the last) and the live-operation services.
    engine::SceneObject* content = scene.Find("Interface/Content");
    auto* manager = scene.FindComponent<UserInterfaceManager>(true);
    if (content && manager) {
        AddQuestPanel(scene, *content, AddProgression(scene));
        KeepQuestsOffTheEndScreen(scene);
        AddLiveOpsPanels(scene, *content, *manager);
        AddSettingsPanel(scene, *content);
    } else {
        engine::Log::Error(
            "scenes/Game.json: no Interface/Content or UserInterfaceManager for the panels");
    }
    AddLiveOps(scene);
    scene.EndLoad();
    return result;
}

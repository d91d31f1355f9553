/*
 * Sets up what outlasts a run and connects it by shared references. AddProgression creates the
 * coin currency and the two quest lists, then gives them to the components that save, pay and
 * select. Coins flow from pickup events into CoinWallet's counter, at the run's end into the
 * currency, and from its save event through PurchaseSaver to the file.
 */
#include "app/GameProgression.h"

#include "app/GameScene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/Assets.h"
#include "engine/render/MeshComponents.h"
#include "game/quests/GameQuestPool.h"
#include "game/run/GameManager.h"
#include "game/track/CollectableCollisionBehavior.h"
#include "mobile/liveops/ActivateBetweenDates.h"
#include "mobile/quests/CurrentQuestSelector.h"
#include "mobile/quests/QuestManager.h"
#include "mobile/save/DataSaveLoad.h"

using MobileGameSystems::DataSaveLoad;
using MobileGameSystems::Purchasing::CurrencyPurchaseObject;
using MobileGameSystems::Purchasing::PurchaseObject;
namespace Quests = MobileGameSystems::Quests;

// Loads before subscribing, so a save event raised by the loading itself can't rewrite the file
// halfway through. `objects` must be filled by now: one added later gets no subscription.
void PurchaseSaver::OnCreate() {
    LoadAll();
    for (auto& object : objects) {
        if (object) subscriptions.Add<&PurchaseSaver::SaveAll>(object->OnSaveObject, this);
    }
}

// A request from one object writes them all, because the file holds a single record that is
// replaced as a whole.
void PurchaseSaver::SaveAll() {
    Record record;
    for (auto& object : objects) {
        if (object) record.objects.push_back({object->Name(), object->GetSaveData()});
    }
    DataSaveLoad::SaveObject(fileName, record, false);
}

// Entries are matched by name. An object without an entry keeps its state, and an entry without an
// object is skipped and then lost at the next SaveAll, so renaming an object drops its saved data.
void PurchaseSaver::LoadAll() {
    DataSaveLoad::ReadSavedObject<Record>(fileName, [this](Record record) {
        for (const Entry& entry : record.objects) {
            for (auto& object : objects) {
                if (object && object->Name() == entry.name) object->LoadSaveData(entry.data);
            }
        }
    });
}

void CoinWallet::OnEnable() {
    subscriptions.Add<&CoinWallet::OnCoin>(CollectableCollisionBehavior::OnCollisionEvent, this);
    subscriptions.Add<&CoinWallet::OnRunEnd>(GameManager::OnGameEnd, this);
}

// Twelve pickups become one Add(12). The counter is cleared even with no wallet set, so unpaid
// coins don't carry into the next run.
void CoinWallet::OnRunEnd() {
    if (coins && runCoins_ > 0) coins->Add(runCoins_);
    runCoins_ = 0;
}

namespace {

// Low banks beside the road near the start, where the camera waits between runs: snow in
// winter, flower beds the rest of the year.
void AddBanks(engine::Scene& scene, engine::SceneObject& parent, engine::Color color) {
    auto& material = engine::Resources::CreateInstance<engine::Material>(parent.Name());
    material.color = color;
    for (float side : {-1.0f, 1.0f}) {
        engine::SceneObject& bank = scene.CreateObject("Bank", &parent);
        // With a unit cube, each bank spans 5.6 to 6.8 from the centre line, rests on height 0 and
        // runs from -45 to 65 along the road.
        bank.localPosition = {side * 6.2f, 0.15f, 10.0f};
        bank.localScale = {1.2f, 0.3f, 110.0f};
        bank.AddComponent<engine::MeshFilter>().sharedMesh =
            GameContent().Get<engine::Mesh>("Mesh/Cube");
        bank.AddComponent<engine::MeshRenderer>().material = &material;
    }
}

void AddSeasonalScenery(engine::Scene& scene) {
    engine::SceneObject& holder = scene.CreateObject("Seasonal Scenery");
    engine::SceneObject& winter = scene.CreateObject("Winter Decorations", &holder);
    engine::SceneObject& everyday = scene.CreateObject("Everyday Decorations", &holder);
    AddBanks(scene, winter, {0.95f, 0.97f, 1.0f, 1.0f});
    AddBanks(scene, everyday, {0.55f, 0.75f, 0.35f, 1.0f});
    auto& dates = holder.AddComponent<MobileGameSystems::LiveOps::ActivateBetweenDates>();
    MobileGameSystems::LiveOps::RecurringTimeInterval season;
    // Month and day of the start, then of the end; the start comes later in the calendar, so the
    // interval runs across New Year.
    season.SetAnnualInterval(12, 1, 2, 28);
    dates.enableObjects.push_back({&winter, season});
    dates.defaultObject = &everyday;
}

}  // namespace

Progression& AddProgression(engine::Scene& scene) {
    // One instance for the process: each call overwrites it, so a reference kept from an earlier
    // call then shows the newest scene's objects.
    static Progression progression;
    auto& coins = engine::Resources::CreateInstance<CurrencyPurchaseObject>("Coins");
    auto& current = engine::Resources::CreateInstance<Quests::SaveableQuestList>("Current Quests");
    current.saveFileName = kQuestsFile;
    auto& pool = engine::Resources::CreateInstance<Quests::QuestList>("Quest Pool");
    if (auto* data = engine::Resources::Load<GameQuestPool>("QuestPool")) {
        data->BuildQuests(pool, &coins);
    } else {
        // Not fatal: the pool stays empty and the rest is still built.
        engine::Log::Error("Quest pool: resource QuestPool is missing");
    }
    progression = {&coins, &current, &pool};

    engine::SceneObject& root = scene.CreateObject("Progression");
    auto& saver = root.AddComponent<PurchaseSaver>();
    // Filled after AddComponent, which is why this belongs between BeginLoad and EndLoad:
    // PurchaseSaver::OnCreate has to find the list complete.
    saver.objects.emplace_back(&coins);
    root.AddComponent<CoinWallet>().coins = &coins;
    auto& selector = root.AddComponent<Quests::CurrentQuestSelector>();
    selector.currentQuests = &current;
    selector.availableQuests = &pool;
    // The same list the selector fills, so the manager tracks the quests that were picked.
    root.AddComponent<Quests::QuestManager>().currentQuests = &current;
    AddSeasonalScenery(scene);
    return progression;
}

// GameProgression: what carries from one run to the next besides the high score.
//   - the coin wallet ("Coins", a currency): coins picked up in a run are paid in when it ends;
//   - PurchaseSaver: writes every purchase object to the save file "purchases" whenever one asks
//     to be saved (OnSaveObject), and loads them when the scene starts;
//   - three daily quests drawn from the designer pool (assets/resources/QuestPool.json) by a
//     CurrentQuestSelector, tracked by a QuestManager, saved in "quests";
//   - seasonal scenery switched by ActivateBetweenDates (winter decorations 1 Dec – 28 Feb).
//
//   Progression& p = AddProgression(scene);   // inside BeginLoad ... EndLoad
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/events/Subscriptions.h"
#include "game/track/Collectable.h"
#include "mobile/purchasing/PurchaseObject.h"
#include "mobile/quests/SaveableQuestList.h"

struct Progression {
    engine::Ref<MobileGameSystems::Purchasing::CurrencyPurchaseObject> coins;
    engine::Ref<MobileGameSystems::Quests::SaveableQuestList> currentQuests;
    engine::Ref<MobileGameSystems::Quests::QuestList> pool;
};

inline constexpr const char* kPurchasesFile = "purchases";
inline constexpr const char* kQuestsFile = "quests";

// Persists purchase objects through the save-file store, one record for all of them.
class PurchaseSaver : public engine::Component {
    ENGINE_COMPONENT(PurchaseSaver)
public:
    struct Entry {
        std::string name;
        std::string data;
        void Fields(engine::FieldVisitor& v) {
            engine::Visit(v, "name", name);
            engine::Visit(v, "data", data);
        }
    };
    struct Record {
        std::vector<Entry> objects;
        void Fields(engine::FieldVisitor& v) { engine::Visit(v, "objects", objects); }
    };

    std::string fileName = kPurchasesFile;
    std::vector<engine::Ref<MobileGameSystems::Purchasing::PurchaseObject>> objects;

    void SaveAll();
    void LoadAll();

    void Fields(engine::FieldVisitor& v) override {
        engine::Visit(v, "fileName", fileName);
        engine::Visit(v, "objects", objects);
    }

protected:
    void OnCreate() override;

private:
    engine::Subscriptions subscriptions{*this, engine::Subscriptions::Until::Destroyed};
};

// Counts the coins of a run and pays them into the wallet when the run ends (one save a run).
class CoinWallet : public engine::Component {
    ENGINE_COMPONENT(CoinWallet)
public:
    engine::Ref<MobileGameSystems::Purchasing::CurrencyPurchaseObject> coins;
    int32_t RunCoins() const { return runCoins_; }

protected:
    void OnEnable() override;

private:
    void OnCoin(Collectable&) { ++runCoins_; }
    void OnRunEnd();
    int32_t runCoins_ = 0;

    engine::Subscriptions subscriptions{*this};  // cleared on disable and destroy
};

Progression& AddProgression(engine::Scene& scene);

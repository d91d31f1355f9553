// GameQuestPool: the designer's pool of the game's quests, as data
// (assets/resources/QuestPool.json). Each entry names its kind ("CollectCoins", "DriveDistance",
// "PlayRuns") and the quest's fields; BuildQuests makes the quest assets for a QuestList.
#pragma once

#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/reflect/FieldVisitor.h"
#include "mobile/quests/QuestList.h"

class GameQuestPool : public engine::DataAsset {
    ENGINE_ASSET(GameQuestPool)
public:
    struct Entry {
        std::string kind;
        std::string name;
        std::string description;
        std::string icon;
        int32_t requiredAmount = 1;
        int32_t rewardQuantity = 0;
        void Fields(engine::FieldVisitor& v) {
            engine::Visit(v, "kind", kind);
            engine::Visit(v, "name", name);
            engine::Visit(v, "description", description);
            engine::Visit(v, "icon", icon);
            engine::Visit(v, "requiredAmount", requiredAmount);
            engine::Visit(v, "rewardQuantity", rewardQuantity);
        }
    };
    std::vector<Entry> quests;

    // Adds one engine-owned quest per entry to `pool`, paying into `reward`; an entry of an
    // unknown kind is skipped with an error.
    void BuildQuests(MobileGameSystems::Quests::QuestList& pool,
                     MobileGameSystems::Purchasing::CurrencyPurchaseObject* reward) const;

    void Fields(engine::FieldVisitor& v) override { engine::Visit(v, "quests", quests); }
};

/*
 * Turns the pool's data entries into quest objects: the kind selects the class, the entry fills
 * the fields, and the finished quest goes to the engine and then to the list.
 */
#include "game/quests/GameQuestPool.h"

#include <memory>

#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "game/quests/GameQuests.h"

using MobileGameSystems::Quests::Quest;

namespace {
// The match is exact and case-sensitive, and null means an unknown kind. A new quest class needs a
// line here before data can name it.
std::unique_ptr<Quest> MakeQuest(const std::string& kind) {
    if (kind == "CollectCoins") return std::make_unique<CollectCoinsQuest>();
    if (kind == "DriveDistance") return std::make_unique<DriveDistanceQuest>();
    if (kind == "PlayRuns") return std::make_unique<PlayRunsQuest>();
    return nullptr;
}
}  // namespace

void GameQuestPool::BuildQuests(
    MobileGameSystems::Quests::QuestList& pool,
    MobileGameSystems::Purchasing::CurrencyPurchaseObject* reward) const {
    for (const Entry& entry : quests) {
        std::unique_ptr<Quest> quest = MakeQuest(entry.kind);
        if (!quest) {
            engine::Log::Error("Quest pool: unknown quest kind \"" + entry.kind + "\" for " +
                               entry.name);
            continue;
        }
        quest->SetName(entry.name);
        quest->description = entry.description;
        quest->icon = entry.icon;
        quest->requiredAmount = entry.requiredAmount;
        quest->rewardQuantity = entry.rewardQuantity;
        quest->reward = reward;
        // Adopt takes over the unique_ptr, so `quest` is empty afterwards and its fields must be
        // set before this. The list gets a pointer to the adopted object.
        pool.Add(&engine::Resources::Adopt(std::move(quest)));
    }
}

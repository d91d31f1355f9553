// QuestManager: switches the current quests' game-event tracking on while they are in the list
// (and the manager is enabled), and saves the list whenever a quest is claimed. Progress is
// saved too, so it adds up across launches: SaveProgress writes the list when a quest has
// changed since the last save; the manager calls it when the app goes to the background and
// when it is disabled (the scene closing at quit), the game at the end of each run.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "mobile/quests/QuestList.h"

namespace MobileGameSystems::Quests {

class QuestManager : public engine::Component {
    ENGINE_COMPONENT(QuestManager)
public:
    engine::Ref<QuestList> currentQuests;

    void Save();
    void ClaimQuests();
    // Save(), when a quest's state changed since the list was last saved here.
    void SaveProgress();

    void Fields(engine::FieldVisitor& v) override {
        engine::Visit(v, "currentQuests", currentQuests);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void AddQuest(Quest* quest);
    void RemoveQuest(Quest* quest);
    void QuestChanged() { changed_ = true; }
    engine::Ref<QuestList> subscribed_;
    bool changed_ = false;
};

}  // namespace MobileGameSystems::Quests

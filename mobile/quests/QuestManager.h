// QuestManager: switches the current quests' game-event tracking on while they are in the list
// (and the manager is enabled), and saves the list whenever a quest is claimed.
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

    void Fields(engine::FieldVisitor& v) override {
        engine::Visit(v, "currentQuests", currentQuests);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void AddQuest(Quest* quest);
    void RemoveQuest(Quest* quest);
    engine::Ref<QuestList> subscribed_;
};

}  // namespace MobileGameSystems::Quests

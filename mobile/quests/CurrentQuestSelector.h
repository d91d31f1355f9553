// CurrentQuestSelector: loads the current quests when the scene starts and, once per UTC
// calendar day of network time, drops claimed quests and tops the list up with random picks
// from the pool.
//
//   auto& selector = obj.AddComponent<CurrentQuestSelector>();
//   selector.currentQuests = current; selector.availableQuests = pool; selector.maxQuests = 3;
//
// Quests in play are engine-owned copies of the pool's templates, named like them. A saved
// lastQuestTime outside the calendar counts as "never refreshed", so the next check refreshes;
// without a save file the list starts empty and never refreshed (it is an asset, and may hold
// an earlier scene's quests).
// With duplicates allowed and an empty pool nothing is picked (an error is logged).
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "mobile/quests/SaveableQuestList.h"

namespace MobileGameSystems::Quests {

class CurrentQuestSelector : public engine::Component {
    ENGINE_COMPONENT(CurrentQuestSelector)
public:
    enum class LoadSettings : int32_t { SignIn = 0, Start = 1 };

    engine::Ref<SaveableQuestList> currentQuests;
    engine::Ref<QuestList> availableQuests;
    int32_t maxQuests = 3;
    bool allowDuplicateQuests = false;
    bool DEBUG_GenerateQuests = false;

    void OnSignInAttempt(bool success);
    void LoadCurrentQuests();
    void TryGenerateNewQuests();
    void GenerateNewQuests();

    void Fields(engine::FieldVisitor& v) override {
        engine::Visit(v, "currentQuests", currentQuests);
        engine::Visit(v, "availableQuests", availableQuests);
        engine::Visit(v, "maxQuests", maxQuests);
        engine::Visit(v, "allowDuplicateQuests", allowDuplicateQuests);
        engine::Visit(v, "DEBUG_GenerateQuests", DEBUG_GenerateQuests);
        engine::Visit(v, "loadOn", loadOn);
    }

protected:
    void OnFirstFrame() override { LoadCurrentQuests(); }
    void LoadQuests(SaveableQuestList::SavedQuestsData data);
    void StartWithoutSave();

    LoadSettings loadOn = LoadSettings::SignIn;
};

}  // namespace MobileGameSystems::Quests

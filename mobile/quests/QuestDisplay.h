// Quest displays: a quest card (QuestDisplay), a reward-only label (QuestRewardDisplay), and a
// list of cards that follows a quest list (QuestListDisplay). Cards get their quest through
// IQuestDataDisplay::SetQuest.
//
//   auto& card = cardObject.AddComponent<QuestDisplay>();
//   card.descriptionText = descriptionLabel;   // every element is optional
//   claimButton.onClick.AddCall(card, "ClaimQuest");
//
// A display listens to exactly one quest, the one it shows: SetQuest leaves the old quest's
// change event, and disabling or destroying the display leaves the current one.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/events/BoundEvent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "mobile/quests/QuestList.h"

namespace MobileGameSystems::Quests {

class IQuestDataDisplay {
public:
    virtual void SetQuest(Quest* quest) = 0;
    virtual void UpdateDisplay() = 0;

protected:
    ~IQuestDataDisplay() = default;
};

// The subscription of one display to the one quest it shows.
class QuestSubscription {
public:
    template <auto Method, class T>
    void Follow(Quest* quest, T* owner) {
        Leave<Method>(owner);
        followed_ = quest;
        if (quest) quest->OnChangeEvent.Subscribe<Method>(owner);
    }
    template <auto Method, class T>
    void Leave(T* owner) {
        if (followed_) followed_->OnChangeEvent.Unsubscribe<Method>(owner);
        followed_ = nullptr;
    }

private:
    engine::Ref<Quest> followed_;
};

class QuestDisplay : public engine::Component, public IQuestDataDisplay {
    ENGINE_COMPONENT(QuestDisplay)
public:
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Text> progressTotalText;
    engine::Ref<engine::Text> concatenatedProgressText;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Slider> progressSlider;
    engine::Ref<engine::Text> rewardCountText;
    engine::Ref<engine::SceneObject> completedObject;
    engine::Ref<engine::SceneObject> claimedObject;
    bool activateClaimedObjectOnClaim = true;
    // Invoked after a successful claim from the button.
    engine::BoundEvent<> onClaimEvent;

    void SetQuest(Quest* quest) override;
    void UpdateDisplay() override;
    void ClaimQuest();
    Quest* CurrentQuest() const { return quest.Get(); }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    engine::Ref<Quest> quest;

private:
    QuestSubscription subscription_;
};

class QuestRewardDisplay : public engine::Component, public IQuestDataDisplay {
    ENGINE_COMPONENT(QuestRewardDisplay)
public:
    engine::Ref<Quest> quest;
    engine::Ref<engine::Text> rewardCountDisplay;

    void SetQuest(Quest* quest) override;
    void UpdateDisplay() override;

    void Fields(engine::FieldVisitor& v) override {
        engine::Visit(v, "quest", quest);
        engine::Visit(v, "rewardCountDisplay", rewardCountDisplay);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    QuestSubscription subscription_;
};

class QuestListDisplay : public engine::Component {
    ENGINE_COMPONENT(QuestListDisplay)
public:
    engine::Ref<QuestList> questList;
    engine::Ref<engine::Template> questDisplayTemplate;
    bool displayClaimedQuests = true;
    std::vector<engine::Ref<engine::SceneObject>> instancedDisplays;

    void CreateDisplays();

    void Fields(engine::FieldVisitor& v) override {
        engine::Visit(v, "questList", questList);
        engine::Visit(v, "questDisplayTemplate", questDisplayTemplate);
        engine::Visit(v, "displayClaimedQuests", displayClaimedQuests);
        engine::Visit(v, "instancedDisplays", instancedDisplays);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void QuestList_OnChange() { CreateDisplays(); }
    engine::Ref<QuestList> subscribed_;
    std::vector<IQuestDataDisplay*> displays_;  // one card's, kept: shown between runs
};

}  // namespace MobileGameSystems::Quests

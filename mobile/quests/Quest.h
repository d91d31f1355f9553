// Quest: a short goal the player progresses, completes and claims for a currency reward. A
// data asset; a game derives its quest kinds from it and, in Enable / Disable, subscribes to the
// game events that advance them (ProgressQuest, Complete).
//
//   class CoinQuest : public Quest {
//       QUEST_KIND(CoinQuest)
//   public:
//       void Enable() override { Coins::OnCoin.Subscribe<&CoinQuest::OnCoin>(this); }
//       void Disable() override { Coins::OnCoin.Unsubscribe<&CoinQuest::OnCoin>(this); }
//       void OnCoin() { ProgressQuest(1); }
//   };
//   quest.description = "Collect <requiredAmount> coins";   // GetDescription(): "Collect 50 coins"
//
// States: fresh → in progress → completed → claimed; Reset returns to fresh. Progress is clamped
// at requiredAmount and saturates at the 32-bit limits. A quest needing 0 is complete at any
// progress and shows 100 %.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/events/BoundEvent.h"
#include "engine/events/Event.h"
#include "engine/reflect/FieldVisitor.h"
#include "mobile/purchasing/PurchaseObject.h"

namespace MobileGameSystems::Quests {

class Quest : public engine::DataAsset {
public:
    struct SavedQuestData {
        std::string name;
        int32_t progress = 0;
        bool claimed = false;
        std::string data;

        SavedQuestData() = default;
        SavedQuestData(std::string n, int32_t p, bool c, std::string d)
            : name(std::move(n)), progress(p), claimed(c), data(std::move(d)) {}
        void Fields(engine::FieldVisitor& v) {
            engine::Visit(v, "name", name);
            engine::Visit(v, "progress", progress);
            engine::Visit(v, "claimed", claimed);
            engine::Visit(v, "data", data);
        }
    };

    std::string icon;  // sprite name
    std::string description;
    int32_t requiredAmount = 0;
    engine::Ref<Purchasing::CurrencyPurchaseObject> reward;
    int32_t rewardQuantity = 0;

    engine::Event<> OnChangeEvent;
    engine::Event<> OnCompleteEvent;
    engine::Event<> OnClaimEvent;

    bool Initialised() const { return initialised_; }
    int32_t Progress() const { return progress_; }
    bool Claimed() const { return claimed_; }
    bool Completed() const { return completed_; }

    virtual void Enable() = 0;
    virtual void Disable() = 0;
    virtual std::string GetProgress() const { return std::to_string(progress_); }
    virtual std::string GetProgressTotal() const { return std::to_string(requiredAmount); }
    virtual float GetProgressPercent() const;

    void ProgressQuest(int32_t amount);
    void Complete();
    bool Claim();
    void Reset();
    void Initialise();
    SavedQuestData GetSavedQuest() const;
    // The same into `out`, reusing its strings' storage (a save at every run's end).
    void SaveInto(SavedQuestData& out) const;
    void LoadSavedQuest(const SavedQuestData& questData);
    // The description with each <field> replaced by the text of that public field's value; a
    // placeholder that names no such field is left as it is.
    std::string GetDescription();
    // The same into `out`, reusing its storage (a card shown again allocates nothing).
    void GetDescription(std::string& out);

    // An independent copy of this quest (same kind, fields and name), fresh, owned by the engine.
    Quest& Instantiate();

    void Fields(engine::FieldVisitor& v) override;

protected:
    friend class CurrentQuestSelector;
    void SetProgress(int32_t value);
    virtual void OnReset() {}
    virtual void OnSelectQuest() {}
    virtual std::string GetSaveData() const { return {}; }
    virtual void LoadSaveData(const std::string& data) { (void)data; }
    void CallChangeEvent() { OnChangeEvent.Raise(); }
    void Reward();
    // A new, empty object of the concrete kind (QUEST_KIND writes it).
    virtual std::unique_ptr<Quest> NewQuest() const = 0;

    engine::BoundEvent<> onReward;

private:
    int32_t progress_ = 0;
    bool initialised_ = false;
    bool claimed_ = false;
    bool completed_ = false;
};

}  // namespace MobileGameSystems::Quests

// Declares a concrete quest kind: its type name and how to make an empty one.
#define QUEST_KIND(Type)                                                            \
    ENGINE_ASSET(Type)                                                              \
protected:                                                                          \
    std::unique_ptr<::MobileGameSystems::Quests::Quest> NewQuest() const override { \
        return std::make_unique<Type>();                                            \
    }                                                                               \
                                                                                    \
private:

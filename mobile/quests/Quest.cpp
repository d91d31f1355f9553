/*
 * Carries a quest through progress, completion and claiming, and makes the copies that are played.
 * ProgressQuest feeds SetProgress, which calls Complete at the required amount; Claim then accepts
 * the quest once and pays through Reward. Flags are set before the events are raised, so listeners
 * read the new state.
 */
#include "mobile/quests/Quest.h"

#include <fmt/format.h>
#include <climits>

#include "engine/platform/Resources.h"
#include "engine/reflect/FieldCopy.h"
#include "mobile/quests/QuestDescription.h"

namespace MobileGameSystems::Quests {

// Progress and the state flags are not visited, so CopyFields gives Instantiate's copy none of
// them and it starts fresh.
void Quest::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "icon", icon);
    engine::Visit(v, "description", description);
    engine::Visit(v, "requiredAmount", requiredAmount);
    engine::Visit(v, "reward", reward);
    engine::Visit(v, "rewardQuantity", rewardQuantity);
    engine::Visit(v, "onReward", onReward);
}

float Quest::GetProgressPercent() const {
    if (completed_ || requiredAmount <= 0) return 1.0f;
    return static_cast<float>(progress_) / static_cast<float>(requiredAmount);
}

void Quest::SetProgress(int32_t value) {
    // With 49 of 50 done, adding 5 gives 54, stored as 50. Listeners first hear a change with
    // completed_ still false, then a second one from Complete.
    progress_ = std::min(value, requiredAmount);
    OnChangeEvent.Raise();
    if (!completed_ && !claimed_ && progress_ >= requiredAmount) Complete();
}

void Quest::ProgressQuest(int32_t amount) {
    int32_t sum;
    if (__builtin_add_overflow(progress_, amount, &sum)) sum = amount > 0 ? INT32_MAX : INT32_MIN;
    SetProgress(sum);
}

void Quest::Complete() {
    if (completed_ || claimed_) return;
    completed_ = true;
    progress_ = requiredAmount;
    OnChangeEvent.Raise();
    OnCompleteEvent.Raise();
}

bool Quest::Claim() {
    if (claimed_ || !completed_) return false;
    claimed_ = true;
    OnChangeEvent.Raise();
    OnClaimEvent.Raise();
    Reward();
    return true;
}

void Quest::Reward() {
    if (reward) reward->Add(rewardQuantity);
    onReward.Invoke();
}

void Quest::Reset() {
    claimed_ = false;
    completed_ = false;
    progress_ = 0;
    OnReset();
    OnChangeEvent.Raise();
}

void Quest::Initialise() {
    OnSelectQuest();
    initialised_ = true;
}

Quest::SavedQuestData Quest::GetSavedQuest() const {
    SavedQuestData saved;
    SaveInto(saved);
    return saved;
}

void Quest::SaveInto(SavedQuestData& out) const {
    out.name = Name();
    out.progress = progress_;
    out.claimed = claimed_;
    out.data = GetSaveData();
}

void Quest::LoadSavedQuest(const SavedQuestData& questData) {
    LoadSaveData(questData.data);
    progress_ = questData.progress;
    // Completion is derived, not saved: a stored 50 counts as incomplete once requiredAmount is
    // 80. No OnCompleteEvent is raised here.
    completed_ = progress_ >= requiredAmount;
    initialised_ = true;
    claimed_ = questData.claimed;
    OnChangeEvent.Raise();
}

std::string Quest::GetDescription() {
    std::string out;
    GetDescription(out);
    return out;
}

void Quest::GetDescription(std::string& out) {
    ExpandDescription(
        description, [this](engine::FieldVisitor& v) { Fields(v); }, out);
}

Quest& Quest::Instantiate() {
    std::unique_ptr<Quest> copy = NewQuest();
    // The callback returns each object reference unchanged, so the copy pays into the same
    // currency asset as its template.
    engine::CopyFields(*this, *copy, [](engine::Object* o) { return o; });
    copy->SetName(Name());
    return engine::Resources::Adopt(std::move(copy));
}

}  // namespace MobileGameSystems::Quests

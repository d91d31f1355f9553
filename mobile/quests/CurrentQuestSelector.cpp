/*
 * Restores the saved quests into currentQuests, then tops that list up from availableQuests once
 * the UTC date of network time has moved on. Loading ends in LoadQuests or StartWithoutSave; both
 * set LastQuestUpdate before calling TryGenerateNewQuests, which decides from it whether
 * GenerateNewQuests runs. The list and its LastQuestUpdate are the shared state, and a refresh
 * finishes by calling SaveQuests on them.
 */
#include "mobile/quests/CurrentQuestSelector.h"

#include <algorithm>

#include "engine/platform/Build.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "mobile/liveops/ReceiveDateTime.h"
#include "mobile/save/DataSaveLoad.h"

namespace MobileGameSystems::Quests {

void CurrentQuestSelector::OnSignInAttempt(bool) {
    if (loadOn == LoadSettings::SignIn) LoadCurrentQuests();
}

void CurrentQuestSelector::LoadCurrentQuests() {
    if (!currentQuests) return;
    DataSaveLoad::ReadSavedObject<SaveableQuestList::SavedQuestsData>(
        currentQuests->saveFileName,
        [this](SaveableQuestList::SavedQuestsData data) { LoadQuests(std::move(data)); },
        [this] { StartWithoutSave(); }, false);
}

// A saved entry holds a name and progress, not the quest itself, so each is matched by name to a
// template and restored onto a new copy. An entry whose template is not found is dropped.
void CurrentQuestSelector::LoadQuests(SaveableQuestList::SavedQuestsData data) {
    currentQuests->Clear();
    for (const Quest::SavedQuestData& entry : data.savedQuestData) {
        Quest* original = availableQuests ? availableQuests->Find(entry.name) : nullptr;
        if (!original) continue;
        Quest& copy = original->Instantiate();
        currentQuests->Add(&copy);
        // Reset has to come before LoadSavedQuest, since it zeroes the progress and claimed flag
        // that the entry restores. Initialise is not called here, so OnSelectQuest does not run
        // again for a restored quest.
        copy.Reset();
        copy.LoadSavedQuest(entry);
    }
    currentQuests->LastQuestUpdate =
        engine::DateTime::FromTicks(data.lastQuestTime, engine::DateTimeKind::Utc)
            .value_or(engine::DateTime());
    TryGenerateNewQuests();
}

void CurrentQuestSelector::StartWithoutSave() {
    // The list is an asset and outlives a scene: without a file it starts empty and never
    // refreshed, as on a first launch.
    currentQuests->Clear();
    currentQuests->LastQuestUpdate = engine::DateTime();
    TryGenerateNewQuests();
}

void CurrentQuestSelector::TryGenerateNewQuests() {
    const engine::DateTime now = LiveOps::ReceiveDateTime::GetNetworkTime().ToUniversalTime();
    const bool debugRefresh = DEBUG_GenerateQuests && engine::Build::IsDevelopmentBuild();
    // A refresh time more than a day ahead of now is a clock that was set forward once and put
    // back: waiting for that date would freeze the daily quests until then.
    const bool clockFault =
        currentQuests->LastQuestUpdate.Ticks() - now.Ticks() > engine::DateTime::kTicksPerDay;
    if (clockFault) {
        engine::Log::Warning(
            "(MobileGameSystems/Quests): the last quest refresh ({}) is later than now ({}) by "
            "more than a day; taking it for a clock fault and refreshing",
            currentQuests->LastQuestUpdate.ToInvariantDateString(), now.ToInvariantDateString());
    }
    // Dates are compared, not elapsed time: refreshed at 23:50 UTC, the list is due again at
    // 00:10, twenty minutes later. A stored time five hours ahead is no clock fault and simply
    // waits until its date has passed.
    if (!debugRefresh && !clockFault && now.Date() <= currentQuests->LastQuestUpdate.Date()) return;
    GenerateNewQuests();
}

void CurrentQuestSelector::GenerateNewQuests() {
    const engine::DateTime now = LiveOps::ReceiveDateTime::GetNetworkTime().ToUniversalTime();
    std::vector<int> inUse;
    if (!allowDuplicateQuests) {
        // Walks backwards so that RemoveAt shifts only entries already visited.
        for (int i = currentQuests->Count() - 1; i >= 0; --i) {
            Quest* quest = (*currentQuests)[i];
            if (!quest || quest->Claimed()) {
                currentQuests->RemoveAt(i);
                continue;
            }
            inUse.push_back(availableQuests->FindIndex(
                [quest](Quest* q) { return q && q->Name() == quest->Name(); }));
        }
    }
    std::vector<int> pool;
    for (int i = 0; i < availableQuests->Count(); ++i) {
        if (std::find(inUse.begin(), inUse.end(), i) == inUse.end()) pool.push_back(i);
    }
    const int target =
        allowDuplicateQuests ? maxQuests : std::min(maxQuests, availableQuests->Count());
    // With maxQuests 3, ten templates and one unclaimed quest left, target is 3 and newCount 2.
    // When the list already holds more than target, newCount is negative and the loop below adds
    // nothing.
    const int newCount = target - currentQuests->Count();
    engine::Log::Info("Selecting " + std::to_string(newCount) + " new quests");
    for (int n = 0; n < newCount; ++n) {
        if (pool.empty()) {
            engine::Log::Error("(MobileGameSystems/Quests): no quest left to select");
            break;
        }
        const int position = engine::Random::Range(0, static_cast<int>(pool.size()));
        Quest* original = (*availableQuests)[pool[static_cast<std::size_t>(position)]];
        if (!allowDuplicateQuests) pool.erase(pool.begin() + position);
        if (!original) continue;
        Quest& copy = original->Instantiate();
        copy.Reset();
        copy.Initialise();  // runs OnSelectQuest, then marks it initialised
        currentQuests->Add(&copy);
    }
    currentQuests->LastQuestUpdate = now;
    currentQuests->SaveQuests();
}

}  // namespace MobileGameSystems::Quests

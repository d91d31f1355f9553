/*
 * The run's end just sets a flag; OnFrame clears it before saving, so one run's end leads to one
 * save.
 */
#include "game/quests/QuestProgressSaver.h"

#include "game/run/GameManager.h"
#include "mobile/quests/QuestManager.h"

void QuestProgressSaver::OnEnable() {
    subscriptions.Add<&QuestProgressSaver::OnRunEnd>(GameManager::OnGameEnd, this);
}

void QuestProgressSaver::OnFrame() {
    if (!runEnded_) return;
    runEnded_ = false;
    if (auto* manager = sceneObject().GetComponent<MobileGameSystems::Quests::QuestManager>())
        manager->SaveProgress();
}

// The game's quest kinds: collect coins, drive a distance in one run, play runs. Each counts
// from the game's own events while QuestManager has it enabled.
//
//   CollectCoinsQuest: +1 per coin picked up.
//   DriveDistanceQuest: progress is the best single-run score in metres, taken when a run ends.
//   PlayRunsQuest: +1 per run that ends.
#pragma once

#include "game/track/Collectable.h"
#include "mobile/quests/Quest.h"

class CollectCoinsQuest : public MobileGameSystems::Quests::Quest {
    QUEST_KIND(CollectCoinsQuest)
public:
    void Enable() override;
    void Disable() override;

private:
    void OnCoin(Collectable& coin);
};

class DriveDistanceQuest : public MobileGameSystems::Quests::Quest {
    QUEST_KIND(DriveDistanceQuest)
public:
    void Enable() override;
    void Disable() override;

private:
    void OnRunEnd();
};

class PlayRunsQuest : public MobileGameSystems::Quests::Quest {
    QUEST_KIND(PlayRunsQuest)
public:
    void Enable() override;
    void Disable() override;

private:
    void OnRunEnd() { ProgressQuest(1); }
};

// GameLiveOps: the game's live-operation services in its scene: the analytics manager, the
// return reminder (scheduled on every launch: 3 days after it, number 7), and the interface's
// event system if the scene has none yet. The panels that go with them are in LiveOpsPanels.h.
//
//   AddLiveOps(scene);   // inside BeginLoad ... EndLoad
#pragma once

#include "engine/core/Scene.h"

inline constexpr int kReminderId = 7;
inline constexpr int kReminderDays = 3;

void AddLiveOps(engine::Scene& scene);

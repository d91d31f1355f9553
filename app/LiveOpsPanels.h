// LiveOpsPanels: the live-operation panels of the game's interface, on its scaled content:
//   - the terms panel, over everything on a launch until the current terms are accepted
//     (TOSMenu), with the privacy-policy link and the accept button;
//   - the rate-me prompt (RateMePopUp), due three days after the first launch: "Rate now"
//     opens the store page, "Later" asks again three days on;
//   - the "more games" strip between runs (AutoScrollAdButtons), hung above the start hint on
//     the left steering pad, so it fades with the pads;
//   - the high-score board on the end screen (RunLeaderboard), filled at the end of each run.
// The panels do not hold the run back: a key, or a press anywhere but on their buttons, starts a
// run as before (a press on a button is the interface's and never reaches the game).
//
//   AddLiveOpsPanels(scene, content, manager);   // in BeginLoad ... EndLoad, after the end screen
#pragma once

#include "engine/core/Scene.h"

// The day the terms were last changed ("d/M/yyyy"); acceptances before it are asked again.
inline constexpr const char* kTermsDate = "1/12/2025";
inline constexpr int kRateMeDays = 3;

class UserInterfaceManager;

void AddLiveOpsPanels(engine::Scene& scene, engine::SceneObject& content,
                      UserInterfaceManager& manager);

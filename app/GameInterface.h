// GameInterface: the in-game interface, assembled in code on one root canvas laid out for a
// portrait 540 x 960 screen (CanvasScaler fits it to the real one):
//   - the score readout at the top (ScoreUI: the distance, large, the best run under it);
//   - the left and right steering buttons at the bottom, each with a UIDisplay that fades it
//     (hidden while driving), the left one carrying the hint for how to start;
//   - the end screen, shown from a crash until the reset: the count (ScoreTickerBehaviour, about
//     2 s) over three stars of 50, 150 and 300 m, each a star with a growing gold fill;
//   - the black cover faded during a reset, on top of everything;
//   - the floating texts (coin and new-high-score labels) and the count's confetti.
// It wires the UserInterfaceManager's Left, Right and Black to the buttons and the cover.
//
//   AddInterface(scene, userInterfaceManager);   // inside BeginLoad ... EndLoad
#pragma once

#include "engine/core/Scene.h"

class UserInterfaceManager;

// What the stars of the end screen ask for, in metres.
inline constexpr int kStarScores[] = {50, 150, 300};
// The length of the end screen's count, whatever the score.
inline constexpr float kCountSeconds = 2.0f;

void AddInterface(engine::Scene& scene, UserInterfaceManager& manager);

// GameScene: the game's scene, assembled in code from the game's components: the run managers,
// the score, the car with its controller, the camera rig with its start and driving views, the
// ground, the endless track and the interface (GameInterface.h). BuildGameScene loads it into an
// empty scene (BeginLoad ... EndLoad), so every component is created and enabled when it
// returns and the first track is laid.
//
//   engine::Scene scene;
//   BuildGameScene(scene);
//   scene.RunFrame(1.0f / 60);
//
// Values the designer would set live here: the car (maxSpeed 18, acceleration 6, turnSpeed 1.5,
// maxTurnAngle 35), the camera views (below), the track (three sections ahead, difficulty up
// to 3).
#pragma once

#include "engine/core/Scene.h"

// A camera view that follows the car: `distance` behind it along z, `height` up, pitched down
// by `pitch` degrees.
struct CameraView {
    float distance, height, pitch;
};
// Between runs the camera looks on from higher and further back; driving, it sits close behind.
inline constexpr CameraView kStartView{15.0f, 8.5f, 24.0f};
inline constexpr CameraView kDrivingView{9.0f, 5.0f, 15.0f};

// The car starts (and restarts) inside the starting section, which ends at z = 0, so a run opens
// on clear road with a row of coins.
inline constexpr float kCarStartZ = -35.0f;

void BuildGameScene(engine::Scene& scene);

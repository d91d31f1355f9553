// GameScene: the game's scene, assembled in code from the game's components: the run managers,
// the score, the car with its controller, the following camera, the ground and the endless
// track. BuildGameScene loads it into an empty scene (BeginLoad ... EndLoad), so every
// component is created and enabled when it returns and the first track is laid.
//
//   engine::Scene scene;
//   BuildGameScene(scene);
//   scene.RunFrame(1.0f / 60);
//
// Values the designer would set live here: the car (maxSpeed 18, acceleration 6, turnSpeed 1.5,
// maxTurnAngle 35), the camera (9 behind, 5 up, pitched down 15 degrees), the track (three
// sections ahead, difficulty up to 3).
#pragma once

#include "engine/core/Scene.h"

// The car starts (and restarts) inside the starting section, which ends at z = 0, so a run opens
// on clear road with a row of coins.
inline constexpr float kCarStartZ = -35.0f;

void BuildGameScene(engine::Scene& scene);

// GameScene: the game's scene as data. The content library (assets/content/: materials,
// meshes, effects, sounds, the interface's templates and panels, the progression, the track's
// pieces, sections and catalogue) is loaded once per process; BuildGameScene loads
// assets/scenes/Game.json into an empty scene (BeginLoad ... EndLoad), adds the program's own event
// log, so every component is created and enabled when it returns and the first track is laid.
//
//   engine::Scene scene;
//   BuildGameScene(scene);
//   scene.RunFrame(1.0f / 60);
//
// The files come through engine::AssetReader::Shared(), under engine::AssetsFolder::Root()
// ($SKIDWAY_ASSETS_DIR or the source tree's assets/) on desktop. What is refused is logged and left
// out; the game starts without it.
#pragma once

#include "engine/content/ContentLibrary.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Scene.h"

// The engine's and the game's component and asset types, registered once.
void RegisterAllTypes();

const engine::ContentLibrary& GameContent();

// Who drives: a machine (a pilot, a replay, a test that drives by keys) gets the scene without
// the panels that wait for a player (the terms, the rating prompt), which hold keys back;
// nothing is stored, so the player still sees them.
enum class Driver { Player, Machine };

// Whether the first run teaches the steering: as the settings store says (a player), or as
// asked. A machine plays as a returning player unless told to take the lesson.
enum class Lesson { AsStored, Skip, Take };

engine::SceneLoadResult BuildGameScene(engine::Scene& scene, Driver driver = Driver::Player,
                                       Lesson lesson = Lesson::AsStored);

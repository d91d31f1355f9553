// GameAudio: the game's sounds in the scene: the mixer "Main" (groups Master, Music, Effects
// and Interface; the exposed levels "MusicVolume" and "EffectsVolume"), the run's sound routing
// (AudioManagerForCarGame) with one audio source per sound, the library's AudioManager for the
// interface clicks, AudioLoad restoring the saved levels, and StarChime, which makes each star
// of an end-screen count sound a step higher than the last.
//
//   scene.BeginLoad();
//   AddGameAudio(scene);          // clips from assets/sounds (written by tools/sounds)
//   ...
//   scene.EndLoad();
//   GameMixer().SetFloat("MusicVolume", -6.0f);
//
// The clip, volume, loop and group of every source are the table in GameAudio.cpp.
#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/core/Scene.h"

namespace Thornquill {
class SoundVariable;
}

// The game's mixer, made once per program.
engine::AudioMixer& GameMixer();
// The interface click (a SoundVariable played through the AudioManager).
Thornquill::SoundVariable& GameClickSound();

void AddGameAudio(engine::Scene& scene);

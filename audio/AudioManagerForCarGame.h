// AudioManagerForCarGame: the driving game's sounds, each a designer-placed audio source,
// started, paused or stopped in answer to the run's events, the collision events, the end
// screen's ticks, confetti and stars, and the mute toggle. Mute is a run-time flag only.
//
//   GameManager::OnGamePlay   -> music and engine start (unless muted)
//   GameManager::OnGameEnd    -> music pauses, engine stops
//   coin / obstacle / boundary / oil / water / tick / confetti / star -> its sound (unless muted)
//   Mute::OnToggleMute        -> mute: music pauses, engine stops; unmute while driving: both
//                                start again (the music where it paused)
//
// Live() is the checked way to reach the registered instance (nullptr and one warning when none
// is alive).
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/events/Subscriptions.h"

class Collectable;
class Obstacle;
class EffectObject;
class StarBehaviour;

class AudioManagerForCarGame : public engine::Component {
    ENGINE_COMPONENT(AudioManagerForCarGame)
public:
    static inline engine::Ref<AudioManagerForCarGame> Instance;

    engine::Ref<engine::AudioSource> music_Main;
    engine::Ref<engine::AudioSource> sound_CarEngine;
    engine::Ref<engine::AudioSource> sound_Coin;
    engine::Ref<engine::AudioSource> sound_CollissionWithSmallObstacle;
    engine::Ref<engine::AudioSource> sound_CollissionWithLargeObstacle;
    engine::Ref<engine::AudioSource> sound_Confetti;
    engine::Ref<engine::AudioSource> sound_Oil;
    engine::Ref<engine::AudioSource> sound_ScoreTick;
    engine::Ref<engine::AudioSource> sound_StarFilled;
    engine::Ref<engine::AudioSource> sound_Water;

    static AudioManagerForCarGame* Live(std::string_view caller);

    bool IsMuted() const { return isMuted; }
    void SetIsMuted(bool value) { isMuted = value; }
    bool CarIsDriving() const { return carIsDriving; }

    void PlayMusic();
    void PauseMusic();
    void PlaySound(engine::AudioSource* sound);
    void StopSound(engine::AudioSource* sound);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void OnGamePlayHandler();
    void OnGameEndHandler();
    void OnCollisionCollectableHandler(Collectable& collectable);
    void OnCollisionObstacleHandler(Obstacle& obstacle);
    void OnCollisionBoundaryHandler(engine::SceneObject& trackEdgeTransform);
    void OnCollisionEffectHandler(EffectObject& effect);
    void OnScoreTickHandler(int32_t score);
    void OnConfettiHandler(int32_t score);
    void OnStarFilledHandler(StarBehaviour& star);
    void OnToggleMuteHandler();

    engine::Subscriptions subscriptions{*this};  // cleared on disable and destroy
    bool isMuted = false;
    bool carIsDriving = false;
};

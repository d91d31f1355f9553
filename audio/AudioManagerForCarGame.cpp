/*
 * Routes the game's class-wide events to audio sources. OnEnable connects each event to a handler,
 * and the handlers go through PlayMusic and PlaySound, which hold the mute check, or PauseMusic
 * and StopSound, which work even when muted. Two flags carry the state between events: isMuted
 * gates every start, and carIsDriving tells the mute toggle whether music and engine should come
 * back.
 */
#include "audio/AudioManagerForCarGame.h"

#include <string>

#include "audio/Mute.h"
#include "engine/core/LiveInstance.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Log.h"
#include "engine/reflect/FieldVisitor.h"
#include "game/presentation/ScoreTickerBehaviour.h"
#include "game/presentation/StarBehaviour.h"
#include "game/run/GameManager.h"
#include "game/track/BoundaryCollisionBehaviour.h"
#include "game/track/CollectableCollisionBehavior.h"
#include "game/track/EffectCollissionBehaviour.h"
#include "game/track/ObstacleCollisionBehaviour.h"

// Only the sources are visited; isMuted and carIsDriving are left out as run-time state.
void AudioManagerForCarGame::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "music_Main", music_Main);
    engine::Visit(v, "sound_CarEngine", sound_CarEngine);
    engine::Visit(v, "sound_Coin", sound_Coin);
    engine::Visit(v, "sound_CollissionWithSmallObstacle", sound_CollissionWithSmallObstacle);
    engine::Visit(v, "sound_CollissionWithLargeObstacle", sound_CollissionWithLargeObstacle);
    engine::Visit(v, "sound_Confetti", sound_Confetti);
    engine::Visit(v, "sound_Oil", sound_Oil);
    engine::Visit(v, "sound_ScoreTick", sound_ScoreTick);
    engine::Visit(v, "sound_StarFilled", sound_StarFilled);
    engine::Visit(v, "sound_Water", sound_Water);
}

AudioManagerForCarGame* AudioManagerForCarGame::Live(std::string_view caller) {
    // Shared by all callers, so one warning covers the whole program and names the first caller.
    static bool warned = false;
    return engine::LiveInstance(Instance, warned, [caller] {
        return "AudioManagerForCarGame: none in the scene; " + std::string(caller) +
               " does nothing";
    });
}

void AudioManagerForCarGame::OnCreate() {
    // A duplicate takes its whole object with it, where Thornquill::AudioManager removes only the
    // component.
    engine::ClaimInstance(Instance, *this, engine::Duplicate::DestroysItsObject);
}

// The events belong to classes, not objects, so one subscription hears every coin, obstacle or
// star. Adding them here pairs with the clearing on disable: a component enabled again gets each
// event once, not twice.
void AudioManagerForCarGame::OnEnable() {
    subscriptions.Add<&AudioManagerForCarGame::OnToggleMuteHandler>(Mute::OnToggleMute, this);
    subscriptions.Add<&AudioManagerForCarGame::OnGamePlayHandler>(GameManager::OnGamePlay, this);
    subscriptions.Add<&AudioManagerForCarGame::OnGameEndHandler>(GameManager::OnGameEnd, this);
    subscriptions.Add<&AudioManagerForCarGame::OnCollisionCollectableHandler>(
        CollectableCollisionBehavior::OnCollisionEvent, this);
    subscriptions.Add<&AudioManagerForCarGame::OnCollisionObstacleHandler>(
        ObstacleCollisionBehaviour::OnCollisionEvent, this);
    subscriptions.Add<&AudioManagerForCarGame::OnCollisionBoundaryHandler>(
        BoundaryCollisionBehaviour::OnCollisionEvent, this);
    subscriptions.Add<&AudioManagerForCarGame::OnCollisionEffectHandler>(
        EffectCollissionBehaviour::OnCollisionEvent, this);
    subscriptions.Add<&AudioManagerForCarGame::OnScoreTickHandler>(ScoreTickerBehaviour::OnTick,
                                                                   this);
    subscriptions.Add<&AudioManagerForCarGame::OnConfettiHandler>(ScoreTickerBehaviour::OnConfetti,
                                                                  this);
    subscriptions.Add<&AudioManagerForCarGame::OnStarFilledHandler>(StarBehaviour::OnStarFilled,
                                                                    this);
}

void AudioManagerForCarGame::PlayMusic() {
    // A start refused while muted is dropped, not queued; OnToggleMuteHandler starts the music
    // again if the car is still driving.
    if (!isMuted && music_Main) music_Main->Play();
}

void AudioManagerForCarGame::PauseMusic() {
    // No mute check here, because the toggle handler calls this after isMuted has already turned
    // true. Pausing, unlike stopping, keeps the place in the track.
    if (music_Main) music_Main->Pause();
}

void AudioManagerForCarGame::PlaySound(engine::AudioSource* sound) {
    // A source left unset is silent, so the handlers can pass their fields on unchecked.
    if (!isMuted && sound) sound->Play();
}

void AudioManagerForCarGame::StopSound(engine::AudioSource* sound) {
    if (sound) sound->Stop();
}

void AudioManagerForCarGame::OnGamePlayHandler() {
    PlayMusic();
    PlaySound(sound_CarEngine.Get());
    // Set even when muted, so that a run begun in silence gets its music and engine on unmute.
    carIsDriving = true;
}

void AudioManagerForCarGame::OnGameEndHandler() {
    PauseMusic();
    StopSound(sound_CarEngine.Get());
    // Cleared so that an unmute after the run does not start the engine again.
    carIsDriving = false;
}

void AudioManagerForCarGame::OnCollisionCollectableHandler(Collectable&) {
    PlaySound(sound_Coin.Get());
}

void AudioManagerForCarGame::OnCollisionObstacleHandler(Obstacle& obstacle) {
    switch (obstacle.Type()) {
        case ObstacleType::Large:
            PlaySound(sound_CollissionWithLargeObstacle.Get());
            break;
        case ObstacleType::Oil:
            PlaySound(sound_Oil.Get());
            break;
        case ObstacleType::Water:
            PlaySound(sound_Water.Get());
            break;
        // Any type without a case of its own, including one added later, sounds like a small
        // obstacle.
        default:
            PlaySound(sound_CollissionWithSmallObstacle.Get());
            break;
    }
}

void AudioManagerForCarGame::OnCollisionBoundaryHandler(engine::SceneObject&) {
    // The track edge has no source of its own and shares the large obstacle's.
    PlaySound(sound_CollissionWithLargeObstacle.Get());
}

void AudioManagerForCarGame::OnCollisionEffectHandler(EffectObject& effect) {
    // Only the name "oil" picks the oil sound; an effect with no data, or with another name, falls
    // to water.
    const bool oil = effect.effect && effect.effect->effectName == "oil";
    PlaySound(oil ? sound_Oil.Get() : sound_Water.Get());
}

// The score is ignored: each tick sounds the same.
void AudioManagerForCarGame::OnScoreTickHandler(int32_t) {
    PlaySound(sound_ScoreTick.Get());
}

void AudioManagerForCarGame::OnConfettiHandler(int32_t) {
    PlaySound(sound_Confetti.Get());
}

void AudioManagerForCarGame::OnStarFilledHandler(StarBehaviour&) {
    PlaySound(sound_StarFilled.Get());
}

void AudioManagerForCarGame::OnToggleMuteHandler() {
    const bool wasMuted = isMuted;
    // Flipped before the calls below, since PlayMusic and PlaySound test it and would refuse to
    // start on unmute. While driving, the first toggle sets it true and silences both sources; the
    // second sets it false and starts both.
    isMuted = !wasMuted;
    if (!wasMuted) {
        PauseMusic();
        // Only music and engine are cut; a short sound already under way, such as a coin, is left
        // to finish.
        StopSound(sound_CarEngine.Get());
    } else if (carIsDriving) {
        PlayMusic();
        PlaySound(sound_CarEngine.Get());
    }
}

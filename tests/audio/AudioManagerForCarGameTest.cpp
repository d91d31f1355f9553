/*
 * Checks which sounds the car game's manager starts, pauses and stops in answer to game events.
 * The fixture builds a scene with one manager and gives each of its sound fields a source; the
 * tests then raise the static collision, run and mute events and read the state of those sources.
 * Whether a sound is heard depends on two flags that change independently, muted and driving, so
 * several tests raise the same events in different orders.
 */
#include <gtest/gtest.h>

#include "audio/AudioManagerForCarGame.h"
#include "audio/Mute.h"
#include "engine/platform/Log.h"
#include "game/player/Effect.h"
#include "game/run/GameManager.h"
#include "game/track/BoundaryCollisionBehaviour.h"
#include "game/track/Collectable.h"
#include "game/track/CollectableCollisionBehavior.h"
#include "game/track/EffectCollissionBehaviour.h"
#include "game/track/EffectObject.h"
#include "game/track/Obstacle.h"
#include "game/track/ObstacleCollisionBehaviour.h"
#include "tests/engine/audio/AudioTestScene.h"

namespace {

struct CarGameAudioTest : ::testing::Test {
    test::AudioTestScene audio;
    std::unique_ptr<engine::AudioClip> loopClip = test::MakeClip("loop", 4.0f);
    std::unique_ptr<engine::AudioClip> shortClip = test::MakeClip("short", 0.5f);
    AudioManagerForCarGame* sounds = nullptr;

    CarGameAudioTest() {
        audio.scene.BeginLoad();
        sounds = &audio.scene.CreateObject("Sounds").AddComponent<AudioManagerForCarGame>();
        sounds->music_Main = &audio.Source("Music", loopClip.get(), true);
        sounds->sound_CarEngine = &audio.Source("Engine", loopClip.get(), true);
        // The list holds the addresses of the fields, so the loop can assign through them. The
        // fields share one 0.5 s clip, but each gets its own source, which lets a test tell which
        // one was started.
        for (auto* field :
             {&sounds->sound_Coin, &sounds->sound_CollissionWithSmallObstacle,
              &sounds->sound_CollissionWithLargeObstacle, &sounds->sound_Oil, &sounds->sound_Water,
              &sounds->sound_ScoreTick, &sounds->sound_Confetti, &sounds->sound_StarFilled}) {
            *field = &audio.Source("Effect", shortClip.get());
        }
        audio.scene.EndLoad();
    }
    engine::AudioSource& Music() { return *sounds->music_Main; }
    engine::AudioSource& Engine() { return *sounds->sound_CarEngine; }
    // Inside the fixture this method hides the component type of the same name, hence the leading
    // :: below. The type is set before the event is raised because the listener picks the sound
    // during Raise.
    void Obstacle(ObstacleType type) {
        auto& o = audio.scene.CreateObject("Obstacle").AddComponent<::Obstacle>();
        o.SetType(type);
        ObstacleCollisionBehaviour::OnCollisionEvent.Raise(o);
    }
    // Which effect sources are sounding, as a bit per field in the order above.
    std::vector<engine::AudioSource*> Effects() {
        // The order fixes the bits that Playing returns: small 1, large 2, oil 4, water 8. The
        // constants in the test that uses them have to follow any change here.
        return {sounds->sound_CollissionWithSmallObstacle.Get(),
                sounds->sound_CollissionWithLargeObstacle.Get(), sounds->sound_Oil.Get(),
                sounds->sound_Water.Get()};
    }
    // Reading also silences: each source is stopped once its bit is taken, so the next event is
    // judged alone. A second call straight after the first returns 0.
    int Playing() {
        int bits = 0, bit = 1;
        for (auto* s : Effects()) {
            if (s->isPlaying()) bits |= bit;
            s->Stop();
            bit <<= 1;
        }
        return bits;
    }
};

}  // namespace

TEST_F(CarGameAudioTest, ObstacleKindsBoundaryAndEffectNamesPickTheirSounds) {
    constexpr int kSmall = 1, kLarge = 2, kOil = 4, kWater = 8;
    // The whole mask is compared, so a second sound among the four fails the test too. The cast
    // value 9 expects the same sound as Small.
    const std::pair<ObstacleType, int> table[] = {
        {ObstacleType::Small, kSmall}, {ObstacleType::Decor, kSmall},
        {ObstacleType::Large, kLarge}, {ObstacleType::Oil, kOil},
        {ObstacleType::Water, kWater}, {static_cast<ObstacleType>(9), kSmall}};
    for (auto [type, expected] : table) {
        Obstacle(type);
        EXPECT_EQ(expected, Playing()) << static_cast<int>(type);
    }
    BoundaryCollisionBehaviour::OnCollisionEvent.Raise(audio.scene.CreateObject("Edge"));
    EXPECT_EQ(kLarge, Playing()) << "a boundary wall sounds like a large obstacle";

    // The match on the effect name is exact and minds case: "oil" gives the oil sound, while "Oil"
    // falls through to water.
    for (auto [name, expected] : {std::pair{"oil", kOil}, std::pair{"Oil", kWater},
                                  std::pair{"water", kWater}, std::pair{"", kWater}}) {
        Effect effect{"Patch"};
        effect.effectName = name;
        auto& patch = audio.scene.CreateObject("Patch").AddComponent<EffectObject>();
        patch.effect = &effect;
        EffectCollissionBehaviour::OnCollisionEvent.Raise(patch);
        EXPECT_EQ(expected, Playing()) << "effect named '" << name << "'";
    }
}

TEST_F(CarGameAudioTest, TwoCoinsRestartTheCoinSoundInsteadOfLayeringIt) {
    Collectable coin;
    CollectableCollisionBehavior::OnCollisionEvent.Raise(coin);
    audio.Run(0.2f);
    CollectableCollisionBehavior::OnCollisionEvent.Raise(coin);
    EXPECT_NEAR(0.0f, sounds->sound_Coin->time(), 1e-3);
    // The restart came at 0.2 s, so this is 0.65 s after the first coin. The first play of the 0.5
    // s clip would have ended at 0.5 s; the restarted one lasts until 0.7 s.
    audio.Run(0.45f);
    EXPECT_TRUE(sounds->sound_Coin->isPlaying()) << "the first would have ended by now";
}

TEST_F(CarGameAudioTest, MuteWhileDrivingPausesMusicStopsEngineAndUnmuteResumesTheMusic) {
    GameManager::OnGamePlay.Raise();
    audio.Run(1.0f);
    Mute::OnToggleMute.Raise();
    EXPECT_TRUE(sounds->IsMuted());
    EXPECT_TRUE(Music().isPaused());
    EXPECT_FALSE(Engine().isPlaying());
    audio.Run(1.0f);
    // The second spent muted must not move the music on, so it is expected at 1.0 s and not 2.0 s.
    // No frame runs before the checks, which keeps both times exact.
    Mute::OnToggleMute.Raise();
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_NEAR(1.0f, Music().time(), 1e-3) << "where it was paused";
    EXPECT_TRUE(Engine().isPlaying());
    EXPECT_NEAR(0.0f, Engine().time(), 1e-3) << "the engine starts over";
}

TEST_F(CarGameAudioTest, MuteBetweenRunsAndMutedRunsKeepTheFlagsStraight) {
    GameManager::OnGamePlay.Raise();
    GameManager::OnGameEnd.Raise();
    Mute::OnToggleMute.Raise();
    Mute::OnToggleMute.Raise();
    EXPECT_FALSE(Music().isPlaying()) << "toggled twice with the car stopped: still paused";
    EXPECT_FALSE(Engine().isPlaying());

    Mute::OnToggleMute.Raise();  // muted
    GameManager::OnGamePlay.Raise();
    EXPECT_FALSE(Music().isPlaying());
    // The driving flag is set even though nothing sounds. Unmuting relies on it to know that music
    // and engine should start.
    EXPECT_TRUE(sounds->CarIsDriving());
    Collectable coin;
    CollectableCollisionBehavior::OnCollisionEvent.Raise(coin);
    EXPECT_FALSE(sounds->sound_Coin->isPlaying()) << "muted: no effects";
    Mute::OnToggleMute.Raise();
    EXPECT_TRUE(Music().isPlaying()) << "unmuting during the run starts the music";
    EXPECT_TRUE(Engine().isPlaying());

    // Ending the run while muted has to clear the driving flag as well, or a later unmute would
    // start the music with the car stopped.
    Mute::OnToggleMute.Raise();
    GameManager::OnGameEnd.Raise();
    EXPECT_FALSE(Music().isPlaying());
    EXPECT_FALSE(sounds->CarIsDriving());
}

TEST_F(CarGameAudioTest, SecondManagerRemovesItsObjectAndMuteWithoutListenerDoesNothing) {
    engine::SceneObject& other = audio.scene.CreateObject("Other");
    other.AddComponent<AudioManagerForCarGame>();
    EXPECT_TRUE(other.IsDestroyed());
    EXPECT_EQ(sounds, AudioManagerForCarGame::Instance.Get());

    sounds->SetEnabled(false);
    auto& mute = audio.scene.CreateObject("Mute").AddComponent<Mute>();
    // This toggle is lost, not saved up. Had it counted, the toggle after the manager is enabled
    // again would leave it unmuted.
    mute.ToggleMute();
    EXPECT_FALSE(sounds->IsMuted());
    sounds->SetEnabled(true);
    mute.ToggleMute();
    EXPECT_TRUE(sounds->IsMuted());
}

TEST_F(CarGameAudioTest, LiveReachesOnlyAnInstanceThatIsAlive) {
    EXPECT_EQ(sounds, AudioManagerForCarGame::Live("test"));
    engine::LogCapture log;
    // From here Live must give null even before a frame has run. After the frame below the manager
    // is freed, so sounds must not be dereferenced any more.
    audio.scene.Destroy(sounds->sceneObject());
    EXPECT_EQ(nullptr, AudioManagerForCarGame::Live("test")) << "on its way out";
    audio.Run(0.05f);
    EXPECT_EQ(nullptr, AudioManagerForCarGame::Live("test")) << "freed";
    int warnings = 0;
    // None is also a pass: another test in the same process may already have used up the one
    // warning.
    for (const auto& e : log.Entries())
        warnings += e.level == engine::LogLevel::Warning ? 1 : 0;
    EXPECT_LE(warnings, 1) << "one warning per program";
}

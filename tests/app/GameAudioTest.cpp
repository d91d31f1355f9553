// A whole run's events through the game's own sound routing, in the real game scene: which
// source sounds, pauses or stops at each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameScene.h"
#include "audio/AudioManagerForCarGame.h"
#include "audio/Mute.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/null/HeadlessAudioBackend.h"
#include "game/player/Effect.h"
#include "game/presentation/ScoreTickerBehaviour.h"
#include "game/presentation/StarBehaviour.h"
#include "game/presentation/StarChime.h"
#include "game/run/GameManager.h"
#include "game/track/BoundaryCollisionBehaviour.h"
#include "game/track/Collectable.h"
#include "game/track/CollectableCollisionBehavior.h"
#include "game/track/EffectCollissionBehaviour.h"
#include "game/track/EffectObject.h"
#include "game/track/Obstacle.h"
#include "game/track/ObstacleCollisionBehaviour.h"
#include "tests/support/DataDir.h"

namespace {

// The game's mixer, from the content.
engine::AudioMixer& Mixer() {
    // The mixer belongs to the content and not to a scene, so a level that a test changes here has
    // to be put back by that test.
    return *GameContent().Get<engine::AudioMixer>("Main");
}

struct GameAudioTest : ::testing::Test {
    // Declared before the scene, so it is made first and destroyed last: the data folder is in
    // place for as long as the scene exists.
    test::ScopedDataDir data;
    engine::Scene scene;
    AudioManagerForCarGame* sounds = nullptr;
    engine::SceneObject* props = nullptr;

    GameAudioTest() {
        // This comes before the scene is built, so that sources start out on the backend that null
        // leaves in place. The mixer test casts that backend to HeadlessAudioBackend, so it must
        // be of that type.
        engine::AudioSystem::SetBackend(nullptr);
        BuildGameScene(scene);
        sounds = AudioManagerForCarGame::Instance.Get();
        props = &scene.CreateObject("Props");
        scene.RunFrame(1.0f / 60);
    }
    // The one-shot sources that are sounding (each stopped once read), by name.
    std::vector<std::string> Heard() {
        std::vector<std::string> names;
        // The names come back in the order of this list, not the order in which the sounds began.
        // Music and engine are left out because reading a source here also stops it, which would
        // disturb the checks on the two loops.
        for (auto* s :
             {&sounds->sound_Coin, &sounds->sound_CollissionWithSmallObstacle,
              &sounds->sound_CollissionWithLargeObstacle, &sounds->sound_Oil, &sounds->sound_Water,
              &sounds->sound_ScoreTick, &sounds->sound_Confetti, &sounds->sound_StarFilled}) {
            // Stopping after the read means that each call reports just what has started since the
            // last one.
            if ((*s)->isPlaying()) names.push_back((*s)->sceneObject().Name());
            (*s)->Stop();
        }
        return names;
    }
    using Names = std::vector<std::string>;
    engine::AudioSource& Music() { return *sounds->music_Main; }
    engine::AudioSource& Engine() { return *sounds->sound_CarEngine; }
    // Raises the collision event directly, with no physics involved. The type is set first because
    // the listeners get the obstacle itself and choose the sound from it.
    void Hit(ObstacleType type) {
        auto& o = scene.CreateObject("Obstacle", props).AddComponent<Obstacle>();
        o.SetType(type);
        ObstacleCollisionBehaviour::OnCollisionEvent.Raise(o);
    }
};

}  // namespace

TEST_F(GameAudioTest, AWholeRunRoutesEveryEventToItsSource) {
    ASSERT_NE(nullptr, sounds);
    EXPECT_FALSE(Music().isPlaying()) << "silent before the first press";
    GameManager::Instance->PlayGame();
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_TRUE(Engine().isPlaying());
    EXPECT_TRUE(Music().loop && Engine().loop);

    // Real objects: the scene's other listeners (floating texts, the event log) read them.
    auto& coin = scene.CreateObject("Coin", props).AddComponent<Collectable>();
    CollectableCollisionBehavior::OnCollisionEvent.Raise(coin);
    EXPECT_EQ(Names{"Coin"}, Heard());
    Hit(ObstacleType::Small);
    EXPECT_EQ(Names{"Small Hit"}, Heard());
    Effect* oil = GameContent().Get<Effect>("Effect/Oil");
    Effect* water = GameContent().Get<Effect>("Effect/Water");
    ASSERT_TRUE(oil && water);
    for (Effect* effect : {oil, water}) {
        auto& patch = scene.CreateObject("Patch", props).AddComponent<EffectObject>();
        patch.effect = effect;
        EffectCollissionBehaviour::OnCollisionEvent.Raise(patch);
        EXPECT_EQ(Names{effect == oil ? "Oil" : "Water"}, Heard())
            << "the game's oil patch sounds like oil";
    }
    // 30 frames of 1/60 s are 0.5 s of music, so the check for more than 0.4 s leaves room for a
    // late start.
    for (int i = 0; i < 30; ++i)
        scene.RunFrame(1.0f / 60);
    // No frame runs between this reading and EndGame, so this is also the position at which the
    // music pauses. The second run is compared with it.
    const float musicAt = Music().time();
    EXPECT_GT(musicAt, 0.4f);

    Hit(ObstacleType::Large);
    GameManager::Instance->EndGame();
    EXPECT_EQ(Names{"Crash"}, Heard()) << "the crash, then its beat";
    Names afterBeat;
    // Waits at most 60 frames, one second, and ends at the first frame in which something sounded.
    for (int i = 0; i < 60 && afterBeat.empty(); ++i) {
        scene.RunFrame(1.0f / 60);
        afterBeat = Heard();
    }
    EXPECT_EQ(Names{"Tick"}, afterBeat) << "the end screen's count ticks after the beat";
    EXPECT_TRUE(Music().isPaused()) << "the end pauses the music";
    EXPECT_FALSE(Engine().isPlaying()) << "and stops the engine";
    BoundaryCollisionBehaviour::OnCollisionEvent.Raise(scene.CreateObject("Edge", props));
    EXPECT_EQ(Names{"Crash"}, Heard()) << "a wall sounds like a large obstacle";

    // Two ticks with no frame between them still give one name, since both use the same source.
    ScoreTickerBehaviour::OnTick.Raise(10);
    ScoreTickerBehaviour::OnTick.Raise(20);
    EXPECT_EQ(Names{"Tick"}, Heard()) << "ticks restart one source";
    ScoreTickerBehaviour::OnConfetti.Raise(20);
    EXPECT_EQ(Names{"Confetti"}, Heard());
    std::vector<StarBehaviour*> stars;
    scene.FindComponents(stars, true);
    ASSERT_EQ(3u, stars.size());
    std::vector<std::string> chimes;
    for (StarBehaviour* star : stars) {
        StarBehaviour::OnStarFilled.Raise(*star);
        // One source serves all three stars, so its name cannot tell them apart. The clip it holds
        // right after each event does.
        chimes.push_back(sounds->sound_StarFilled->clip->Name());
        EXPECT_EQ(Names{"Star"}, Heard());
    }
    EXPECT_EQ((std::vector<std::string>{"Clip/Star 1", "Clip/Star 2", "Clip/Star 3"}), chimes)
        << "each star a step higher";

    // Two toggles end unmuted. The run is over by now, so lifting the mute must leave the paused
    // music and the stopped engine as they are.
    Mute mute;
    mute.ToggleMute();
    mute.ToggleMute();
    EXPECT_FALSE(sounds->IsMuted());
    EXPECT_FALSE(Music().isPlaying()) << "mute twice between runs starts nothing";
    EXPECT_FALSE(Engine().isPlaying());

    GameManager::Instance->PlayGame();
    EXPECT_TRUE(Music().isPlaying());
    // The tolerance of 0.02 s is a little over one frame (about 0.017 s), so music that started
    // again from zero would fail.
    EXPECT_NEAR(musicAt, Music().time(), 0.02f) << "the music goes on where it paused";
    mute.ToggleMute();
    CollectableCollisionBehavior::OnCollisionEvent.Raise(coin);
    EXPECT_TRUE(Heard().empty()) << "muted";
    EXPECT_TRUE(Music().isPaused());
    EXPECT_FALSE(Engine().isPlaying());
    mute.ToggleMute();
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_TRUE(Engine().isPlaying());
    // Unlike the music, the engine is stopped by the mute and not paused, so it begins again at
    // zero. No frame has run since the toggle to move it on.
    EXPECT_NEAR(0.0f, Engine().time(), 1e-3);
}

TEST_F(GameAudioTest, SourcesPlayThroughTheMixerGroupsAndTheirLevels) {
    engine::AudioMixer& mixer = Mixer();
    EXPECT_EQ("Main", mixer.Name());
    // Compares the group objects themselves, so an equal name in another mixer would not pass.
    EXPECT_EQ(mixer.FindGroup("Music"), Music().output.Get());
    EXPECT_EQ(mixer.FindGroup("Effects"), Engine().output.Get());
    GameManager::Instance->PlayGame();
    auto& headless = static_cast<engine::HeadlessAudioBackend&>(engine::AudioSystem::Backend());
    const float before = headless.GainOf(Music().voice());
    mixer.SetFloat("MusicVolume", -20.0f);
    // Minus 20 dB is an amplitude factor of 10^(-20/20) = 0.1. No frame runs in between, so the
    // change has to reach a voice that is already playing at once.
    EXPECT_NEAR(before * 0.1f, headless.GainOf(Music().voice()), 1e-5);
    // Back to 0 dB, a factor of 1, because the mixer can outlive this test's scene.
    mixer.SetFloat("MusicVolume", 0.0f);
}

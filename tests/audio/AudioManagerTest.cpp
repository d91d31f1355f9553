/*
 * Checks the general audio manager: delayed one-shots, volume fades and cross-fades between two
 * music sources. The fixture wires a manager to one shared one-shot source and two music sources,
 * which trade the active role at each cross-fade. Sounds and fades move on with scene time, so a
 * test makes a call, runs a number of 0.05 s frames and then reads volumes and play positions.
 * Expected values follow from that frame length, 20 frames to the second.
 */
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "tests/engine/audio/AudioTestScene.h"

using Thornquill::AudioManager;
using Thornquill::SoundVariable;

namespace {

struct AudioManagerTest : ::testing::Test {
    test::AudioTestScene audio;
    std::unique_ptr<engine::AudioClip> hitClip = test::MakeClip("hit", 2.0f);
    std::unique_ptr<engine::AudioClip> musicA = test::MakeClip("a", 30.0f);
    std::unique_ptr<engine::AudioClip> musicB = test::MakeClip("b", 30.0f);
    SoundVariable hit{"Hit"}, a{"A"}, b{"B"};
    AudioManager* manager = nullptr;
    engine::AudioSource* oneShots = nullptr;
    engine::AudioSource* designerActive = nullptr;
    engine::AudioSource* designerPrevious = nullptr;

    AudioManagerTest() {
        hit.clip = hitClip.get();
        a.clip = musicA.get();
        a.fadeInTime = 1.0f;
        a.fadeOutTime = 1.0f;
        b.clip = musicB.get();
        b.fadeInTime = 1.0f;
        b.fadeOutTime = 1.0f;
        audio.scene.BeginLoad();
        engine::SceneObject& o = audio.scene.CreateObject("Audio");
        manager = &o.AddComponent<AudioManager>();
        oneShots = &audio.Source("One Shots");
        designerActive = &audio.Source("Music 1");
        designerPrevious = &audio.Source("Music 2");
        designerActive->loop = designerPrevious->loop = true;
        manager->defaultOneShotSource = oneShots;
        // The active source comes first, the previous one second. The first cross-fade plays on
        // the second of them, so swapping the two changes which source the tests below should look
        // at.
        manager->SetMusicSources(designerActive, designerPrevious);
        audio.scene.EndLoad();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            audio.scene.RunFrame(0.05f);
    }
};

}  // namespace

TEST_F(AudioManagerTest, OneShotStartsAfterTheWaitNeverInsideTheCall) {
    manager->PlayOneShot(hit);
    EXPECT_EQ(0, oneShots->OneShotsPlaying()) << "even with no delay";
    Frames(1);
    EXPECT_EQ(1, oneShots->OneShotsPlaying());

    hit.delay = 0.5f;
    // The first hit lasts 2 s and would still be counted, so it is stopped to bring the count back
    // to 0.
    oneShots->Stop();
    manager->PlayOneShot(hit);
    // 9 frames are 0.45 s, short of the 0.5 s delay, and 2 more make 0.55 s. The checks keep clear
    // of frame 10, where rounding could decide either way.
    Frames(9);
    EXPECT_EQ(0, oneShots->OneShotsPlaying());
    Frames(2);
    EXPECT_EQ(1, oneShots->OneShotsPlaying());
}

TEST_F(AudioManagerTest, VolumeOrFadeInAndTheLaterOneShotSetsTheSharedVolume) {
    hit.volume = 0.3f;
    manager->PlayOneShot(hit);
    Frames(1);
    EXPECT_FLOAT_EQ(0.3f, oneShots->volume());
    SoundVariable loud{"Loud"};
    loud.clip = hitClip.get();
    loud.volume = 0.9f;
    manager->PlayOneShot(loud);
    Frames(1);
    EXPECT_EQ(2, oneShots->OneShotsPlaying());
    EXPECT_FLOAT_EQ(0.9f, oneShots->volume()) << "the later one's volume applies to both";

    // With a fade-in the sound's volume is ignored: from 0.5 the source reaches 1 in 0.25 s.
    SoundVariable fading{"Fading"};
    fading.clip = hitClip.get();
    fading.volume = 0.1f;
    fading.fadeInTime = 0.5f;
    oneShots->SetVolume(0.5f);
    manager->PlayOneShot(fading);
    // A fade of 0.5 s moves the volume by 0.1 a frame. 3 frames from 0.5 reach 0.8 at most; the 5
    // steps needed for 1.0 fit in 6 frames, with one to spare for the wait before the start.
    Frames(3);
    EXPECT_LT(oneShots->volume(), 1.0f);
    EXPECT_GT(oneShots->volume(), 0.5f);
    Frames(3);
    EXPECT_FLOAT_EQ(1.0f, oneShots->volume());
}

TEST_F(AudioManagerTest, OneShotOnADestroyedSourcePlaysOnTheDefaultAndWithoutClipIsSkipped) {
    engine::AudioSource& named = audio.Source("Named");
    manager->PlayOneShot(hit, &named);
    // The source goes away between the call and the start, so the manager has to look at it again
    // after the wait, not just when asked.
    audio.scene.Destroy(named.sceneObject());
    Frames(1);
    EXPECT_EQ(1, oneShots->OneShotsPlaying());

    SoundVariable silent{"Silent"};
    oneShots->Stop();
    manager->PlayOneShot(silent);
    Frames(2);
    EXPECT_EQ(0, oneShots->OneShotsPlaying());
}

TEST_F(AudioManagerTest, FadeEndsWithoutAStepAtTheTargetAndHoldsWhileTimeIsFrozen) {
    oneShots->SetVolume(1.0f);
    // The arguments are duration, start, end and source. The given start of 0 does not count here:
    // the fade goes by the source's own volume, which is already at the end value.
    engine::RoutineHandle h =
        manager->StartRoutine(AudioManager::FadeEnumerator(1.0f, 0.0f, 1.0f, oneShots));
    EXPECT_FALSE(h.Running()) << "already at the target";

    oneShots->SetVolume(0.0f);
    manager->StartRoutine(AudioManager::FadeEnumerator(1.0f, 0.0f, 1.0f, oneShots));
    Frames(4);
    const float held = oneShots->volume();
    // The time scale is global, so it has to go back to 1 before the fade can finish. Frames still
    // run while it is 0, but they must not move the volume.
    engine::Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(held, oneShots->volume());
    engine::Time::SetTimeScale(1.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(1.0f, oneShots->volume());

    oneShots->SetVolume(0.2f);
    EXPECT_FALSE(
        manager->StartRoutine(AudioManager::FadeEnumerator(0.0f, 0, 1, oneShots)).Running());
    EXPECT_FLOAT_EQ(0.2f, oneShots->volume()) << "a fade of 0 s never touches the volume";
}

TEST_F(AudioManagerTest, FirstCrossFadePlaysOnTheDesignersPreviousSource) {
    // The fade-in starts from whatever volume the source has. To hear a new track fade in, the
    // source must be turned down first, as later tests do.
    designerPrevious->SetVolume(1.0f);
    manager->CrossFadeMusic(a);
    EXPECT_EQ(designerPrevious, manager->ActiveMusicSource());
    EXPECT_TRUE(designerPrevious->isPlaying());
    EXPECT_EQ(musicA.get(), designerPrevious->clip.Get());
    EXPECT_FLOAT_EQ(1.0f, designerPrevious->volume()) << "no audible fade from full volume";
    EXPECT_FALSE(designerActive->isPlaying());
}

TEST_F(AudioManagerTest, CrossFadeWithNoPreviousMusicFadesTheOldSourceOverTheNewFadeIn) {
    // The designer's active source plays on its own before any cross-fade.
    designerActive->clip = musicB.get();
    designerActive->Play();
    // The manager was given no sound for what already plays, so there is no fade-out time to use
    // and the new music's fade-in stands in for it. At 0.1 a frame, 5 frames bring the old source
    // from 1 to 0.5, and the tolerance of 0.06 is less than one frame's change.
    a.fadeInTime = 0.5f;
    manager->CrossFadeMusic(a);
    Frames(5);  // 0.25 s
    EXPECT_NEAR(0.5f, designerActive->volume(), 0.06f) << "halfway out after half the fade-in";
    Frames(6);
    EXPECT_FLOAT_EQ(0.0f, designerActive->volume());
    EXPECT_TRUE(designerActive->isPlaying()) << "faded out, not stopped";
}

TEST_F(AudioManagerTest, CrossFadingBackResumesTheMusicStillPlaying) {
    designerPrevious->SetVolume(0.0f);
    manager->CrossFadeMusic(a);  // A on "Music 2"
    Frames(25);
    designerActive->SetVolume(0.0f);
    manager->CrossFadeMusic(b);  // B on "Music 1"; A fades out
    // After 25 frames, 1.25 s, A is at full volume. Its fade-out takes 1 s, so 14 frames, 0.7 s,
    // leave it at 0.3.
    Frames(14);                  // A at about 0.3
    const float aVolume = designerPrevious->volume();
    ASSERT_NEAR(0.3f, aVolume, 0.06f);
    const float aTime = designerPrevious->time();
    manager->CrossFadeMusic(a);
    EXPECT_NEAR(aTime, designerPrevious->time(), 1e-3) << "A is not restarted";
    // From 0.3 to 1 at a full ramp per second: 0.7 s.
    Frames(12);
    EXPECT_LT(designerPrevious->volume(), 1.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(1.0f, designerPrevious->volume());
    EXPECT_FLOAT_EQ(0.0f, designerActive->volume()) << "B has gone to silence";
}

TEST_F(AudioManagerTest, SameMusicTwiceRestartsItOnTheOtherSource) {
    manager->CrossFadeMusic(a);
    Frames(4);
    // A is now the active music, not the one fading out, so it is not resumed as in the test above
    // but started from 0 on the other source.
    manager->CrossFadeMusic(a);
    EXPECT_EQ(designerActive, manager->ActiveMusicSource());
    EXPECT_TRUE(designerActive->isPlaying());
    EXPECT_NEAR(0.0f, designerActive->time(), 1e-3);
}

TEST_F(AudioManagerTest, CrossFadeToMusicWithoutFadeInLeavesASilencedSourceSilent) {
    designerPrevious->SetVolume(0.0f);
    SoundVariable cut{"Cut"};
    cut.clip = musicB.get();
    // With no fade-in set nothing raises the volume, so music on a source left at 0 plays unheard.
    manager->CrossFadeMusic(cut);
    Frames(10);
    EXPECT_TRUE(designerPrevious->isPlaying());
    EXPECT_FLOAT_EQ(0.0f, designerPrevious->volume());
}

TEST_F(AudioManagerTest, SecondManagerLogsBothNamesAndRemovesOnlyItsComponent) {
    engine::LogCapture log;
    engine::SceneObject& other = audio.scene.CreateObject("Other Audio");
    auto& second = other.AddComponent<AudioManager>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Warning, more than one Audio Manager! Audio exists on: 'Other "
                             "Audio' and: 'Audio'"));
    EXPECT_EQ(manager, AudioManager::Instance.Get());
    // Read before the next frame, while the destroyed component can still be asked. Afterwards
    // only its object is checked, which has to stay.
    EXPECT_TRUE(second.IsDestroyed());
    Frames(1);
    EXPECT_FALSE(other.IsDestroyed());
}

// Does not use the fixture, whose own manager would stay alive and keep Live from returning null.
TEST(AudioManagerLiveTest, NoLiveManagerGivesNullAndOneWarning) {
    engine::LogCapture log;
    {
        test::AudioTestScene audio;
        audio.scene.CreateObject("Audio").AddComponent<AudioManager>();
        EXPECT_NE(nullptr, AudioManager::Live("test"));
    }
    EXPECT_EQ(nullptr, AudioManager::Live("test")) << "the manager's scene is gone";
    EXPECT_EQ(nullptr, AudioManager::Live("test"));
    int warnings = 0;
    for (const auto& e : log.Entries())
        warnings += e.level == engine::LogLevel::Warning ? 1 : 0;
    EXPECT_LE(warnings, 1) << "once per program, and perhaps already given by another test";
}

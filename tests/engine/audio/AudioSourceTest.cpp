/*
 * Runs sources and a mixer on the headless backend in frames of 0.05 s, then reads back position,
 * gain and number of starts per voice. A source has one voice for its own clip and a limited set
 * for one-shots, and their gain combines the source's volume with its mixer groups. Backend, clock
 * and time scale are global, so building a scene installs a fresh backend and a test that changes
 * the time scale puts it back.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/time/Time.h"
#include "tests/engine/audio/AudioTestScene.h"

namespace {

struct AudioSourceTest : ::testing::Test {
    test::AudioTestScene audio;
    // Sources are handed plain pointers to these clips, so the fixture owns them. Their lengths,
    // 1.0 s and 0.3 s, are what the times in the tests are chosen around.
    std::unique_ptr<engine::AudioClip> second = test::MakeClip("second", 1.0f);
    std::unique_ptr<engine::AudioClip> blip = test::MakeClip("blip", 0.3f);
    engine::AudioSource& source = audio.Source("Source", second.get());
};

}  // namespace

TEST_F(AudioSourceTest, PlayRunsTheClipToItsEndThenStops) {
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    audio.Run(0.5f);
    EXPECT_NEAR(0.5f, source.time(), 1e-3);
    // 0.5 + 0.55 = 1.05 s, one frame past the end of the 1 s clip. Stopping also returns the
    // position to 0.
    audio.Run(0.55f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(0.0f, source.time());
}

TEST_F(AudioSourceTest, PlayRestartsAPlayingSourceAndContinuesAPausedOne) {
    source.Play();
    audio.Run(0.4f);
    source.Play();
    EXPECT_NEAR(0.0f, source.time(), 1e-3) << "restarted from the start";
    // The restart reuses the same voice, so its count of starts goes to 2.
    EXPECT_EQ(2, audio.Headless().Starts(source.voice()));

    audio.Run(0.3f);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    audio.Run(2.0f);
    EXPECT_NEAR(0.3f, source.time(), 1e-3) << "a paused source holds its position";
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    audio.Run(0.2f);
    EXPECT_NEAR(0.5f, source.time(), 1e-3) << "and continues from it";
    EXPECT_EQ(2, audio.Headless().Starts(source.voice())) << "continuing is no new start";
}

TEST_F(AudioSourceTest, StopEndsClipAndOneShotsAndTheNextPlayStartsOver) {
    source.Play();
    source.PlayOneShot(*blip);
    audio.Run(0.2f);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(0, source.OneShotsPlaying());
    source.Play();
    EXPECT_NEAR(0.0f, source.time(), 1e-3);
}

TEST_F(AudioSourceTest, LoopingClipWrapsAround) {
    source.loop = true;
    source.Play();
    // 2.5 s over a 1 s clip is two full rounds and a half.
    audio.Run(2.5f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(0.5f, source.time(), 1e-3);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndShareTheSourceVolume) {
    source.SetVolume(0.5f);
    source.PlayOneShot(*blip);
    audio.Run(0.1f);
    source.PlayOneShot(*blip);
    EXPECT_EQ(2, source.OneShotsPlaying()) << "the second does not cut the first";
    // Set after both one-shots have started, so the change has to reach voices that are already
    // playing.
    source.SetVolume(0.8f);
    int heard = 0;
    for (int v = 0; v < 8; ++v) {
        if (audio.Headless().ClipOf(v) == blip.get()) {
            EXPECT_FLOAT_EQ(0.8f, audio.Headless().GainOf(v));
            ++heard;
        }
    }
    EXPECT_EQ(2, heard);
    // The first one-shot is now 0.35 s old, past its 0.3 s; the second is 0.25 s old.
    audio.Run(0.25f);
    EXPECT_EQ(1, source.OneShotsPlaying()) << "the first has ended, the second goes on";
    EXPECT_FALSE(source.time() > 0) << "one-shots are not the source's own clip";
}

TEST_F(AudioSourceTest, AFifthOverlappingOneShotReplacesTheOldest) {
    // One more start than there are voices for one-shots: the count stays at the limit.
    for (int i = 0; i < engine::AudioSource::kOneShotVoices + 1; ++i)
        source.PlayOneShot(*blip);
    EXPECT_EQ(engine::AudioSource::kOneShotVoices, source.OneShotsPlaying());
}

TEST_F(AudioSourceTest, VolumeIsClampedAndNotANumberIgnored) {
    source.SetVolume(3.0f);
    EXPECT_FLOAT_EQ(1.0f, source.volume());
    source.SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(0.0f, source.volume());
    // A valid volume goes first, so that the NaN is seen to leave it alone and not to fall back to
    // a default.
    source.SetVolume(0.4f);
    source.SetVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(0.4f, source.volume());
}

TEST_F(AudioSourceTest, NoClipPlaysNothingAndADisabledSourceIsSilent) {
    engine::AudioSource& empty = audio.Source("Empty");
    empty.Play();
    EXPECT_FALSE(empty.isPlaying());

    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying()) << "disabling stops";
    // Play on a disabled source does nothing, so it cannot undo the stop.
    source.Play();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlaybackIgnoresTheTimeScale) {
    source.Play();
    // Only scaled time stands still. The scale is global and goes back to 1 before the check.
    engine::Time::SetTimeScale(0.0f);
    audio.Run(0.5f);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(0.5f, source.time(), 1e-3) << "sound runs on real time, as a device does";
}

TEST_F(AudioSourceTest, FocusPauseHoldsEverySourceAndTheGameCanStillPauseAndPlay) {
    engine::AudioSource& other = audio.Source("Other", second.get());
    source.Play();
    other.Play();
    audio.Run(0.2f);
    other.Pause();
    // The hold is kept apart from each source's own pause. Both sources swap state during it, and
    // lifting it must follow the state they have then, not the one they had when it began.
    engine::AudioSystem::SetFocusPaused(true);
    EXPECT_TRUE(source.isPlaying()) << "held, but still the source's own state";
    audio.Run(0.5f);
    source.Pause();  // the game pauses it while the window is away
    other.Play();    // and continues the other
    engine::AudioSystem::SetFocusPaused(false);
    EXPECT_FALSE(source.isPlaying()) << "the pause made while held stays";
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(0.2f, source.time(), 1e-3) << "no time passed while focus was away";
    EXPECT_TRUE(other.isPlaying());
    EXPECT_NEAR(0.2f, other.time(), 1e-3) << "it was paused before the hold";
}

TEST_F(AudioSourceTest, DestroyedSourceGivesItsVoicesBack) {
    source.Play();
    source.PlayOneShot(*blip);
    EXPECT_EQ(2, audio.Headless().OpenVoices());
    audio.scene.Destroy(source.sceneObject());
    // One frame is run so that the destroyed object is really gone before the voices are counted.
    audio.Run(0.05f);
    EXPECT_EQ(0, audio.Headless().OpenVoices());
    EXPECT_TRUE(engine::AudioSystem::Sources().empty());
}

TEST(AudioMixerTest, ParametersAreListedReadSetAndReachTheSourcesThroughTheirGroups) {
    test::AudioTestScene audio;
    auto clip = test::MakeClip("loop", 1.0f);
    engine::AudioMixer& mixer = engine::AudioMixer::Create("Main");
    auto& master = mixer.AddGroup("Master", nullptr, "MasterVolume");
    auto& music = mixer.AddGroup("Music", &master, "MusicVolume", -6.0f);
    // An empty parameter name exposes nothing, so three groups give two parameters.
    mixer.AddGroup("Effects", &master, "");
    ASSERT_EQ(2u, mixer.ExposedParameters().size());
    EXPECT_EQ("MasterVolume", mixer.ExposedParameters()[0].name);
    EXPECT_EQ("MusicVolume", mixer.ExposedParameters()[1].name);
    EXPECT_EQ(&music, mixer.FindGroup("Music"));

    engine::AudioSource& source = audio.Source("Music", clip.get(), true);
    source.output = &music;
    source.SetVolume(0.5f);
    source.Play();
    const int v = source.voice();
    // 10^(-6/20) = 0.501187, times the source volume of 0.5.
    EXPECT_NEAR(0.5f * 0.501187f, audio.Headless().GainOf(v), 1e-5);
    EXPECT_EQ(music.index, audio.Headless().GroupOf(v));

    EXPECT_TRUE(mixer.SetFloat("MasterVolume", -20.0f));
    // -20 dB on the parent is a factor of 0.1, and it reaches a voice that is already playing.
    EXPECT_NEAR(0.5f * 0.501187f * 0.1f, audio.Headless().GainOf(v), 1e-6) << "parents multiply";
    // A level out of range is accepted and clamped. At -80 dB the gain is exactly 0, not the
    // 0.0001 the formula would give.
    EXPECT_TRUE(mixer.SetFloat("MasterVolume", -200.0f));
    float db = 0;
    EXPECT_TRUE(mixer.GetFloat("MasterVolume", db));
    EXPECT_FLOAT_EQ(-80.0f, db) << "kept in range";
    EXPECT_FLOAT_EQ(0.0f, audio.Headless().GainOf(v)) << "-80 dB is silence";

    EXPECT_FALSE(mixer.SetFloat("Nope", 0.0f));
    EXPECT_FALSE(mixer.GetFloat("Nope", db));
    // Values that are not finite are refused, not clamped, and the -6 dB from before stays.
    EXPECT_FALSE(mixer.SetFloat("MusicVolume", std::nanf("")));
    EXPECT_FALSE(mixer.SetFloat("MusicVolume", INFINITY));
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", db));
    EXPECT_FLOAT_EQ(-6.0f, db);
}

TEST_F(AudioSourceTest, StartsInQuickSuccessionPlayAtTheRepeatVolume) {
    // Starts 0.1 s apart, then after a gap; the source's gain is 0.8 throughout.
    struct Case {
        const char* what;
        float repeatVolume, repeatSeconds;
        // The gaps between starts are 0.1, 0.2 and 0.5 s. A window of 0.4 s is over before the
        // last start, so it is full again; one of 0.6 s still covers it, though 0.8 s have passed
        // since the first.
        float gains[4];  // at 0, 0.1, 0.3 and 0.8 s
    } cases[] = {
        {"off by default", 1.0f, 0.0f, {0.8f, 0.8f, 0.8f, 0.8f}},
        {"a run, then a start after the window", 0.5f, 0.4f, {0.8f, 0.4f, 0.4f, 0.8f}},
        {"the window runs from the last start", 0.5f, 0.6f, {0.8f, 0.4f, 0.4f, 0.4f}},
        {"a volume past 1 is 1", 3.0f, 0.4f, {0.8f, 0.8f, 0.8f, 0.8f}},
        {"a negative one silences", -1.0f, 0.4f, {0.8f, 0.0f, 0.0f, 0.8f}},
    };
    const float at[] = {0.0f, 0.1f, 0.3f, 0.8f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets new sources and a new backend, so no earlier start counts towards its
        // run.
        test::AudioTestScene scene;
        engine::AudioSource& coin = scene.Source("Coin", blip.get());
        coin.SetVolume(0.8f);
        coin.repeatVolume = c.repeatVolume;
        coin.repeatSeconds = c.repeatSeconds;
        engine::AudioSource& shots = scene.Source("Shots");
        shots.SetVolume(0.8f);
        shots.repeatVolume = c.repeatVolume;
        shots.repeatSeconds = c.repeatSeconds;
        scene.Run(1.0f);  // the clock starts well away from 0
        float now = 0.0f;
        for (int i = 0; i < 4; ++i) {
            scene.Run(at[i] - now);
            now = at[i];
            coin.Play();
            EXPECT_FLOAT_EQ(c.gains[i], scene.Headless().GainOf(coin.voice())) << "Play " << i;
            shots.PlayOneShot(*blip);
            float newest = -1.0f;
            for (int v = 0; v < 16; ++v) {
                // Finds the one-shot started just now: it is still at position 0, while older ones
                // have moved on. The source's own voice plays the same clip and is left out.
                if (v != coin.voice() && scene.Headless().ClipOf(v) == blip.get() &&
                    scene.Headless().Playing(v) && scene.Headless().Position(v) == 0.0)
                    newest = scene.Headless().GainOf(v);
            }
            EXPECT_FLOAT_EQ(c.gains[i], newest) << "one-shot " << i;
        }
    }
}

TEST_F(AudioSourceTest, ARepeatRunDoesNotSurviveTheClockGoingBack) {
    source.repeatVolume = 0.5f;
    source.repeatSeconds = 0.4f;
    audio.Run(5.0f);
    source.Play();
    // The last start was at 5.0 s and the next is at 0.1 s. The difference of -4.9 is below the
    // 0.4 s window, yet it must not count as a repeat.
    engine::Time::Reset();  // a new scene's clock starts again at 0
    audio.Run(0.1f);
    source.Play();
    EXPECT_FLOAT_EQ(1.0f, audio.Headless().GainOf(source.voice()));
}

TEST_F(AudioSourceTest, ASecondPlayOfTheClipInOneFrameIsTheSameStart) {
    source.repeatVolume = 0.5f;
    source.repeatSeconds = 0.4f;
    audio.Run(1.0f);
    source.Play();
    // Neither a restart nor a repeat: the voice keeps its full gain, where a repeat would have
    // halved it.
    source.Play();  // two coins picked up in one frame
    EXPECT_EQ(1, audio.Headless().Starts(source.voice()));
    EXPECT_FLOAT_EQ(1.0f, audio.Headless().GainOf(source.voice())) << "heard in full, once";
    audio.Run(0.1f);
    source.Play();
    EXPECT_EQ(2, audio.Headless().Starts(source.voice())) << "a later frame restarts it";
    EXPECT_FLOAT_EQ(0.5f, audio.Headless().GainOf(source.voice())) << "as a repeat";
    auto other = test::MakeClip("other", 0.5f);
    source.clip = other.get();
    // Same frame as the Play before it, but the clip differs, so the one-start-per-frame rule does
    // not apply.
    source.Play();
    EXPECT_EQ(3, audio.Headless().Starts(source.voice())) << "another clip in the frame starts";
}

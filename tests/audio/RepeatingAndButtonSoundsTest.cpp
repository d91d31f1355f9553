/*
 * Steps a scene in frames of 0.05 s and compares when sounds start with the frames worked out by
 * hand. The fixture sets up a manager with a default one-shot source and, on another object, a
 * repeating component with its own source. Its tests call Begin and mostly read the backend's
 * start counts back as frame numbers. The button test builds a scene of its own and counts
 * one-shots on the manager's default source instead.
 */
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "audio/ButtonAudioController.h"
#include "audio/RepeatingAudioController.h"
#include "tests/engine/audio/AudioTestScene.h"

using Thornquill::AudioManager;
using Thornquill::RepeatingAudioController;
using Thornquill::SoundVariable;

namespace {

struct RepeatingSoundTest : ::testing::Test {
    test::AudioTestScene audio;
    std::unique_ptr<engine::AudioClip> clip = test::MakeClip("chirp", 0.1f);
    SoundVariable chirp{"Chirp"};
    AudioManager* manager = nullptr;
    engine::AudioSource* defaultSource = nullptr;
    RepeatingAudioController* repeater = nullptr;
    engine::AudioSource* own = nullptr;

    RepeatingSoundTest() {
        chirp.clip = clip.get();
        manager = &audio.scene.CreateObject("Audio").AddComponent<AudioManager>();
        defaultSource = &audio.Source("Default");
        manager->defaultOneShotSource = defaultSource;
        engine::SceneObject& bird = audio.scene.CreateObject("Bird");
        repeater = &bird.AddComponent<RepeatingAudioController>();
        // The fixture adds no source to this object itself, so what is found here came with the
        // component.
        own = bird.GetComponent<engine::AudioSource>();
        repeater->targetSound = &chirp;
        repeater->randomDelay = false;
        repeater->minDelay = 0.5f;
    }
    // Both totals carry over from one StartFrames call to the next, so a later call goes on with
    // the frame numbers: after 35 frames, the next call reports frame 41 and not 6.
    int frame = 0, heard = 0;
    // The frames (0.05 s each, counted from the start of the test) in which the chirp started
    // during the next `frames` frames.
    std::vector<int> StartFrames(int frames) {
        std::vector<int> at;
        for (int end = frame + frames; frame < end;) {
            audio.scene.RunFrame(0.05f);
            ++frame;
            // Starts(v) is a running count, so the sum over the voices holding the chirp is
            // compared with what was heard before. Two chirps starting in one frame add that frame
            // twice.
            int starts = 0;
            for (int v = 0; v < 16; ++v)
                starts += audio.Headless().ClipOf(v) == clip.get() ? audio.Headless().Starts(v) : 0;
            for (; heard < starts; ++heard)
                at.push_back(frame);
        }
        return at;
    }
};

}  // namespace

TEST_F(RepeatingSoundTest, FixedIntervalOnItsOwnSourceAndStopAllowsOneMore) {
    ASSERT_NE(nullptr, own) << "the component brings its source";
    repeater->Begin();
    EXPECT_EQ(own, repeater->soundSource.Get());
    // Each sound comes one interval (10 frames) later, plus the one-shot's own frame of wait.
    EXPECT_EQ((std::vector<int>{11, 21, 31}), StartFrames(35));
    EXPECT_EQ(0, defaultSource->OneShotsPlaying()) << "never on the manager's default source";

    // Frame 35 falls inside the wait for the chirp due at 41, which Stop does not cancel. The 60
    // frames that follow would have room for 51, 61 and more if the routine went on.
    repeater->Stop();
    EXPECT_EQ((std::vector<int>{41}), StartFrames(60)) << "one more, then the routine ends";
}

TEST_F(RepeatingSoundTest, BeginTwiceRunsTwoRepetitions) {
    repeater->Begin();
    StartFrames(5);
    repeater->Begin();
    // The first run sounds at 11 and 21. The second begins after frame 5, so it sounds at 5 + 11 =
    // 16 and at 26, the last frame that these 21 reach.
    EXPECT_EQ((std::vector<int>{11, 16, 21, 26}), StartFrames(21));
}

TEST_F(RepeatingSoundTest, RandomIntervalsStayWithinBoundsGivenInEitherOrder) {
    repeater->randomDelay = true;
    repeater->minDelay = 0.6f;
    repeater->maxDelay = 0.3f;  // below the minimum: drawn between 0.3 and 0.6
    repeater->Begin();
    const std::vector<int> at = StartFrames(200);
    ASSERT_GE(at.size(), 10u);
    // At 0.05 s a frame, 0.3 s is 6 frames and 0.6 s is 12; the upper limit leaves one more for
    // the frame of wait. Even at 13 frames a gap, 200 frames give about 15 chirps, so the minimum
    // of 10 holds for any draw.
    for (size_t i = 1; i < at.size(); ++i) {
        EXPECT_GE(at[i] - at[i - 1], 6);
        EXPECT_LE(at[i] - at[i - 1], 13);
    }
}

TEST_F(RepeatingSoundTest, FadeInUsesTheComponentsOwnFadeInTime) {
    repeater->fadeIn = true;
    repeater->fadeInTime = 2.0f;
    chirp.fadeInTime = 0.0f;  // the sound's own fade-in does not decide the ramp
    chirp.volume = 1.0f;
    own->SetVolume(0.0f);
    repeater->Begin();
    // Half of the 2 s ramp gives 0.5. The volume rises by 0.025 a frame, so the tolerance covers
    // two frames.
    audio.Run(1.0f);
    EXPECT_NEAR(0.5f, own->volume(), 0.05f);
}

TEST_F(RepeatingSoundTest, WithoutALiveManagerNothingPlaysAndNothingBreaks) {
    audio.scene.Destroy(manager->sceneObject());
    // The target sound is still set, so the manager is the one thing missing. With it, the 30
    // frames would have held a chirp at frame 11.
    repeater->Begin();
    EXPECT_TRUE(StartFrames(30).empty());
}

TEST(ButtonSoundsTest, OnlyTheSetEventSoundsAndTheSoundOutlivesTheButton) {
    test::AudioTestScene audio;
    auto clip = test::MakeClip("click", 0.3f);
    SoundVariable click{"Click"};
    click.clip = clip.get();
    click.delay = 0.1f;
    auto& manager = audio.scene.CreateObject("Audio").AddComponent<AudioManager>();
    manager.defaultOneShotSource = &audio.Source("Default");
    engine::SceneObject& button = audio.scene.CreateObject("Button");
    auto& sounds = button.AddComponent<Thornquill::ButtonAudioController>();
    sounds.onPointerDown = &click;

    const engine::PointerEventData pointer{};
    sounds.OnPointerUp(pointer);
    sounds.OnPointerEnter(pointer);
    sounds.OnPointerExit(pointer);
    sounds.OnMove(engine::AxisEventData{});
    sounds.OnSelect(engine::BaseEventData{});
    sounds.OnDeselect(engine::BaseEventData{});
    // Had one of these events started the click, it would begin after the 0.1 s delay and, being
    // 0.3 s long, still be playing now.
    audio.Run(0.3f);
    EXPECT_EQ(0, manager.defaultOneShotSource->OneShotsPlaying());

    sounds.OnPointerDown(pointer);
    button.SetActive(false);  // the panel closes right after the press
    // The press is still inside its 0.1 s delay when the button goes inactive, so the wait must
    // not depend on the button. At 0.15 s the click has begun and is far from its end at 0.4 s.
    audio.Run(0.15f);
    EXPECT_EQ(1, manager.defaultOneShotSource->OneShotsPlaying());
}

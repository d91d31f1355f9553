/*
 * Plays a looping clip and a one-shot through one source and reads the gain of each voice from the
 * headless backend under different solo lists. A sound left out of the list still gets a voice, at
 * gain 0, so its timing is unchanged. The list is global and is applied when a voice starts, so
 * tests set it before playing, and TearDown clears it for the next test.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSolo.h"
#include "tests/engine/audio/AudioTestScene.h"

namespace {

// A source whose own clip is "engine" and whose one-shots are "coin", in a group at -6 dB.
struct AudioSoloTest : ::testing::Test {
    test::AudioTestScene audio;
    std::unique_ptr<engine::AudioClip> engineClip = test::MakeClip("engine", 2.0f);
    std::unique_ptr<engine::AudioClip> coin = test::MakeClip("coin", 0.5f);
    engine::AudioMixer& mixer = engine::AudioMixer::Create("Solo Test");
    engine::AudioMixerGroup& effects = mixer.AddGroup("Effects", nullptr, "EffectsVolume", -6.0f);
    engine::AudioSource& source = audio.Source("Car", engineClip.get(), true);

    void SetUp() override {
        source.output = &effects;
        source.SetVolume(0.5f);
    }
    void TearDown() override { engine::AudioSolo::Set(""); }

    // Returns the first match among the first eight voices, so a clip should be on one voice only.
    // The -1 is a gain no voice can have.
    float GainOfClip(const engine::AudioClip& clip) {
        for (int v = 0; v < 8; ++v) {
            if (audio.Headless().ClipOf(v) == &clip) return audio.Headless().GainOf(v);
        }
        ADD_FAILURE() << "no voice plays " << clip.Name();
        return -1.0f;
    }
};

}  // namespace

TEST_F(AudioSoloTest, OnlyTheSoloedSoundsKeepTheGainTheGameGivesThem) {
    // 0.5 * 10^(-6/20) is about 0.2506, and the one-shot's own 0.8 brings the coin to about
    // 0.2005.
    const float full = 0.5f * engine::AudioMixer::DecibelsToGain(-6.0f);
    struct Case {
        // Names are split at commas and trimmed of spaces. A name that matches no sound still
        // counts as a solo and silences both, while a list of bare commas counts as empty.
        const char* solo;
        float engineGain, coinGain;
    } cases[] = {
        {"", full, full * 0.8f}, {"coin", 0.0f, full * 0.8f},
        {"engine", full, 0.0f},  {" engine , coin ", full, full * 0.8f},
        {"music", 0.0f, 0.0f},   {",,", full, full * 0.8f},  // names nothing: all heard
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.solo);
        engine::AudioSolo::Set(c.solo);
        source.Play();
        source.PlayOneShot(*coin, 0.8f);
        EXPECT_FLOAT_EQ(c.engineGain, GainOfClip(*engineClip));
        EXPECT_FLOAT_EQ(c.coinGain, GainOfClip(*coin));
        source.Stop();
    }
}

TEST_F(AudioSoloTest, ASilencedVoiceStaysSilentThroughVolumeChangesAndKeepsPlaying) {
    engine::AudioSolo::Set("coin");
    source.Play();
    source.PlayOneShot(*coin);
    source.SetVolume(1.0f);
    // Source volume 1 and group level 0 dB would give both voices a gain of 1, so a 0 can only
    // come from the solo.
    mixer.SetFloat("EffectsVolume", 0.0f);
    EXPECT_FLOAT_EQ(0.0f, GainOfClip(*engineClip));
    EXPECT_FLOAT_EQ(1.0f, GainOfClip(*coin)) << "the heard one follows the volumes";
    audio.Run(1.0f);
    EXPECT_TRUE(source.isPlaying()) << "a silenced voice still plays: the run's timing holds";
    EXPECT_NEAR(1.0f, source.time(), 1e-3);

    engine::AudioSolo::Set("");
    source.Play();
    EXPECT_FLOAT_EQ(1.0f, GainOfClip(*engineClip)) << "heard again from its next start";
}

TEST_F(AudioSoloTest, ALibraryClipIsSoloedByItsFileNotItsAssetName) {
    engine::AudioClip library("Clip/Coin", 1000, 1, std::vector<int16_t>(100, 0));
    // With a file set, the sound goes by that name; the fixture's clips have none and go by their
    // own.
    library.file = "coin";
    EXPECT_EQ("coin", engine::AudioSolo::SoundName(library));
    EXPECT_EQ("engine", engine::AudioSolo::SoundName(*engineClip));
    engine::AudioSolo::Set("coin");
    EXPECT_TRUE(engine::AudioSolo::Audible(library));
    engine::AudioSolo::Set("Clip/Coin");
    EXPECT_FALSE(engine::AudioSolo::Audible(library));
}

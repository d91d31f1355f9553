/*
 * Moves a volume between three places and checks the decibels at each: a slider, the mixer
 * parameter it is bound to, and the shared settings store. A slider change runs from the control
 * to the mixer and on to the store, under a key made of the mixer's name and the parameter. A load
 * runs the other way, from the store to the mixer and then to the sliders bound to that parameter.
 * The store is shared state that outlives a single change, so tests reopen it to see what reached
 * the file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "audio/AudioLoad.h"
#include "audio/VolumeSlider.h"
#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "tests/engine/audio/AudioTestScene.h"
#include "tests/support/DataDir.h"
#include "tests/support/StalledSaves.h"

using Thornquill::UI::AudioLoad;
using Thornquill::UI::VolumeSlider;

namespace {

struct VolumeSettingsTest : ::testing::Test {
    // Members are built from the top down, so the data directory exists before the store is first
    // asked for, and it is destroyed last.
    test::ScopedDataDir data;
    test::AudioTestScene audio;
    engine::AudioMixer& mixer = engine::AudioMixer::Create("Main");
    // This reference is used again after ReopenShared, so reopening has to reload this same object
    // and not put another in its place.
    engine::SettingsStore& store = engine::SettingsStore::Shared();

    // No level is passed, so each parameter starts at 0 dB, which a slider shows as 1.0.
    VolumeSettingsTest() {
        auto& master = mixer.AddGroup("Master", nullptr, "MasterVolume");
        mixer.AddGroup("Music", &master, "MusicVolume");
        mixer.AddGroup("Effects", &master, "EffectsVolume");
    }
    // The control is added before the VolumeSlider that works with it, and the mixer is set before
    // the parameter. No frame is run, yet the control already shows the mixer's level when this
    // returns.
    VolumeSlider& Slider(const char* parameter) {
        engine::SceneObject& o = audio.scene.CreateObject(parameter);
        o.AddComponent<engine::Slider>();
        auto& volume = o.AddComponent<VolumeSlider>();
        volume.mixer = &mixer;
        volume.SetParameter(parameter);
        return volume;
    }
    float Level(const char* parameter) {
        // NAN compares equal or near to nothing, so a parameter the mixer does not know cannot
        // pass for a real level.
        float db = NAN;
        mixer.GetFloat(parameter, db);
        return db;
    }
};

}  // namespace

TEST_F(VolumeSettingsTest, SliderPositionsBecomeLevelsSavedUnderTheMixersKey) {
    VolumeSlider& music = Slider("MusicVolume");
    engine::Slider& slider = *music.SliderControl();
    EXPECT_FLOAT_EQ(0.0001f, slider.minValue());
    EXPECT_FLOAT_EQ(1.0f, slider.value()) << "shows the mixer's 0 dB";
    EXPECT_EQ("Main_MusicVolume", AudioLoad::GetAudioSettingKey(mixer, "MusicVolume"));

    // The level is 20 * log10(value): 0.5 gives -6.0206 and 0.0001 gives -80. The 0.5 pair comes
    // last because its level is the one looked for after the store is reopened.
    for (auto [value, db] :
         {std::pair{1.0f, 0.0f}, std::pair{0.0001f, -80.0f}, std::pair{0.5f, -6.0206f}}) {
        slider.SetValue(value);
        EXPECT_NEAR(db, Level("MusicVolume"), 1e-3);
        EXPECT_NEAR(db, store.GetFloat("Main_MusicVolume"), 1e-3);
    }
    engine::SettingsStore::ReopenShared();
    EXPECT_NEAR(-6.0206f, store.GetFloat("Main_MusicVolume"), 1e-3) << "written to the file";
}

TEST_F(VolumeSettingsTest, ALevelAtZeroIsClampedToTheQuietestLevel) {
    VolumeSlider& music = Slider("MusicVolume");
    // The slider itself stops at 0.0001; the level is worked out from whatever arrives.
    music.SliderControl()->SetMinValue(0.0f);
    // The logarithm of 0 is minus infinity, so the level has to be held at -80 dB before it
    // reaches the mixer and the store.
    music.SliderControl()->SetValue(0.0f);
    EXPECT_FLOAT_EQ(-80.0f, Level("MusicVolume"));
    EXPECT_FLOAT_EQ(-80.0f, store.GetFloat("Main_MusicVolume"));
    EXPECT_TRUE(std::isfinite(store.GetFloat("Main_MusicVolume")));
}

TEST_F(VolumeSettingsTest, LoadRestoresSavedLevelsAndRefreshesOnlyTheMatchingSliders) {
    VolumeSlider& music = Slider("MusicVolume");
    VolumeSlider& effects = Slider("EffectsVolume");
    // Stored after both sliders were made, so they still show 1.0 until the load. -80 dB turns
    // back into 10^(-80/20) = 0.0001.
    store.SetFloat("Main_MusicVolume", -80.0f);
    auto& load = audio.scene.CreateObject("Load").AddComponent<AudioLoad>();
    load.mixer = &mixer;
    audio.scene.RunFrame(0.02f);  // first frame: LoadAudio
    EXPECT_FLOAT_EQ(-80.0f, Level("MusicVolume"));
    EXPECT_NEAR(0.0001f, music.SliderControl()->value(), 1e-7);
    EXPECT_FLOAT_EQ(1.0f, effects.SliderControl()->value()) << "no key: unchanged";
    EXPECT_FLOAT_EQ(0.0f, Level("EffectsVolume"));
    EXPECT_FALSE(store.HasKey("Main_EffectsVolume")) << "showing a level never saves it";
}

TEST_F(VolumeSettingsTest, NonFiniteStoredLevelsAreIgnoredWithAWarning) {
    // A level other than the default 0 dB, so that a load which reset the parameter would be
    // noticed.
    mixer.SetFloat("MusicVolume", -12.0f);
    store.SetFloat("Main_MusicVolume", NAN);
    store.SetFloat("Main_EffectsVolume", -INFINITY);
    // The one finite value among three stored: it must still be applied, and it alone raises an
    // event.
    store.SetFloat("Main_MasterVolume", -3.0f);
    engine::LogCapture log;
    auto& load = audio.scene.CreateObject("Load").AddComponent<AudioLoad>();
    load.mixer = &mixer;
    int events = 0;
    auto token =
        AudioLoad::OnAudioLoad.Subscribe([&](engine::AudioMixer&, std::string_view) { ++events; });
    // Called directly with no frame run, since the component's first frame would load as well and
    // add to the event count.
    load.LoadAudio();
    // The handler refers to a local counter while the event is static, so it has to be removed
    // before the test ends.
    AudioLoad::OnAudioLoad.Unsubscribe(token);
    EXPECT_FLOAT_EQ(-12.0f, Level("MusicVolume"));
    EXPECT_FLOAT_EQ(0.0f, Level("EffectsVolume"));
    EXPECT_FLOAT_EQ(-3.0f, Level("MasterVolume"));
    EXPECT_EQ(1, events);
    EXPECT_TRUE(log.ContainsText("\"Main_MusicVolume\" is not a finite number"));
    EXPECT_TRUE(log.ContainsText("\"Main_EffectsVolume\" is not a finite number"));
}

TEST_F(VolumeSettingsTest, TwoSlidersOnOneParameterAndMixersSharingAName) {
    VolumeSlider& a = Slider("MusicVolume");
    VolumeSlider& b = Slider("MusicVolume");
    a.SliderControl()->SetValue(0.25f);
    EXPECT_FLOAT_EQ(1.0f, b.SliderControl()->value()) << "refreshed only by a load or enable";
    // Enabling reads the mixer again: 0.25 was set as about -12.04 dB and comes back as 0.25.
    b.SetEnabled(false);
    b.SetEnabled(true);
    EXPECT_NEAR(0.25f, b.SliderControl()->value(), 1e-5);

    // The key is built from names alone, so two mixers with one name share their saved levels.
    engine::AudioMixer& twin = engine::AudioMixer::Create("Main");
    twin.AddGroup("Music", nullptr, "MusicVolume");
    EXPECT_EQ(AudioLoad::GetAudioSettingKey(mixer, "MusicVolume"),
              AudioLoad::GetAudioSettingKey(twin, "MusicVolume"));
}

TEST_F(VolumeSettingsTest, ChangesAreSavedWithoutWaitingForTheDiskAndTheNewestLevelLands) {
    VolumeSlider& music = Slider("MusicVolume");
    engine::Slider& slider = *music.SliderControl();
    const engine::PointerEventData pointer{};
    struct Case {
        const char* name;
        std::function<void()> change;
        float db;
    };
    const Case cases[] = {
        {"from code", [&] { slider.SetValue(0.5f); }, -6.0206f},
        {"a drag",
         [&] {
             music.OnPointerDown(pointer);
             // Only the last value of the drag has to reach the file: 20 * log10(0.1) = -20.
             for (float v : {0.8f, 0.3f, 0.1f})
                 slider.SetValue(v);
             music.OnPointerUp(pointer);
         },
         -20.0f},
        {"a drag ended by closing the panel",
         [&] {
             music.OnPointerDown(pointer);
             slider.SetValue(0.01f);
             // No pointer-up arrives here, so disabling has to finish the drag and save its value.
             music.SetEnabled(false);
             music.SetEnabled(true);
         },
         -40.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The stall lasts only for this block. It must be over before ReopenShared, which
            // waits for the pending writes.
            test::StalledSaves stalled(store.File());
            c.change();
            EXPECT_FALSE(stalled.GaveUp()) << "the change waited for the disk";
            EXPECT_GE(engine::BackgroundFileWriter::Shared().PendingCount(), 1u) << "not saved";
        }
        engine::SettingsStore::ReopenShared();  // reads the file once its writes are done
        EXPECT_NEAR(c.db, store.GetFloat("Main_MusicVolume"), 1e-3);
    }

    // A save that fails is logged when its outcome arrives.
    std::filesystem::remove(store.File());
    // A directory standing at the file's path makes the next save fail.
    std::filesystem::create_directory(store.File());
    engine::SettingsStore::ReopenShared();
    engine::LogCapture log;
    slider.SetValue(0.5f);
    // The outcome of a save arrives later from the background writer, so the log is read only
    // after a flush.
    engine::BackgroundFileWriter::Shared().Flush();
    EXPECT_TRUE(log.ContainsText("Could not save settings to " + store.File().string()));
}

// The real device path (our sum in SDL's audio callback), written to a file by SDL's disk audio
// driver: a coin picked up in the game's sound routing is found in the written samples where the
// device was when the event came, and it is the coin (its two rising notes).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "audio/AudioManagerForCarGame.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/sdl/SdlMixerBackend.h"
#include "game/track/Collectable.h"
#include "game/track/CollectableCollisionBehavior.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

// Crossings of zero per second in `frames` frames of the left channel from `start`.
double ZeroCrossingHz(const std::vector<int16_t>& stereo, size_t start, size_t frames, int rate) {
    int crossings = 0;
    for (size_t i = start + 1; i < start + frames && 2 * i < stereo.size(); ++i) {
        const bool before = stereo[2 * (i - 1)] >= 0, now = stereo[2 * i] >= 0;
        crossings += before != now ? 1 : 0;
    }
    return crossings / 2.0 / (static_cast<double>(frames) / rate);
}

}  // namespace

TEST(SdlMixerDiskTest, CoinEventIsHeardInTheDeviceOutputWithinOneBuffer) {
    engine::test::TempFolder dir;
    const std::filesystem::path out = dir / "device.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    std::string why;
    auto mixer = engine::sdl::SdlMixerBackend::Open({}, why);
    if (!mixer) GTEST_SKIP() << "SDL cannot open its disk audio driver: " << why;
    ASSERT_STREQ("disk", mixer->DriverName());
    const int rate = mixer->OutputRate();
    const int buffer = mixer->BufferFrames();
    ASSERT_EQ(2, mixer->OutputChannels());
    engine::sdl::SdlMixerBackend* device = mixer.get();
    engine::AudioSystem::SetBackend(std::move(mixer));

    int64_t framesAtEvent = -1;
    {
        engine::Scene scene;
        scene.BeginLoad();
        auto& sounds = scene.CreateObject("Sounds").AddComponent<AudioManagerForCarGame>();
        auto& coin = scene.CreateObject("Coin Sound").AddComponent<engine::AudioSource>();
        coin.clip = engine::AudioClip::Load("coin");
        ASSERT_TRUE(coin.clip);
        sounds.sound_Coin = &coin;
        scene.EndLoad();

        auto frames = [&](double seconds) {
            const auto until =
                std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
            while (std::chrono::steady_clock::now() < until) {
                scene.RunFrame(1.0f / 60.0f);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        };
        frames(0.15);
        Collectable collected;
        framesAtEvent = device->FramesMixed();
        CollectableCollisionBehavior::OnCollisionEvent.Raise(collected);
        EXPECT_TRUE(coin.isPlaying());
        frames(0.45);
    }
    engine::AudioSystem::SetBackend(nullptr);  // closes the device; the file is complete

    std::ifstream in(out, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    ASSERT_GT(samples.size() / 2, static_cast<size_t>(framesAtEvent + rate / 4))
        << "the device wrote the run";

    size_t first = samples.size();
    for (size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(samples[i]) > 2000) {
            first = i / 2;
            break;
        }
    }
    ASSERT_LT(first, samples.size() / 2) << "the coin is in the output";
    EXPECT_GE(static_cast<int64_t>(first), framesAtEvent) << "nothing before the event";
    // The device may be mixing a buffer at the moment of the event; that one cannot hold the coin,
    // so the coin starts in the buffer after it at the latest (a few frames in: its attack).
    EXPECT_LT(static_cast<int64_t>(first), framesAtEvent + 2 * buffer)
        << "heard in the first buffer begun after the event";

    // Its first note is B5 (988 Hz) for 60 ms, the second E6 (1319 Hz).
    const auto ms = [rate](double m) { return static_cast<size_t>(m * rate / 1000.0); };
    EXPECT_NEAR(988.0, ZeroCrossingHz(samples, first + ms(5), ms(50), rate), 40.0);
    EXPECT_NEAR(1319.0, ZeroCrossingHz(samples, first + ms(80), ms(80), rate), 50.0);
}

// The game opens the device after its first frame: what the sources already play (the music,
// begun while the scene started) goes on on the device; what they do not play stays quiet.
TEST(SdlMixerDiskTest, SourcesPlayingBeforeTheDeviceOpensPlayOnIt) {
    engine::test::TempFolder dir;
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", (dir / "device.raw").c_str(), 1);
    {
        engine::Scene scene;
        scene.BeginLoad();
        auto source = [&](const char* name) -> engine::AudioSource& {
            auto& s = scene.CreateObject(name).AddComponent<engine::AudioSource>();
            s.clip = engine::AudioClip::Load("engine");
            s.loop = true;
            return s;
        };
        engine::AudioSource& music = source("Music");
        engine::AudioSource& paused = source("Paused");
        engine::AudioSource& quiet = source("Quiet");
        scene.EndLoad();
        ASSERT_TRUE(music.clip);
        music.Play();
        paused.Play();
        paused.Pause();
        scene.RunFrame(1.0f / 60.0f);
        ASSERT_TRUE(music.isPlaying());

        if (!engine::sdl::InstallMixer()) GTEST_SKIP() << "SDL cannot open its disk audio driver";
        ASSERT_STREQ(engine::sdl::SdlMixerBackend::kName, engine::AudioSystem::Backend().Name());
        EXPECT_TRUE(music.isPlaying());
        EXPECT_TRUE(engine::AudioSystem::Backend().Playing(music.voice()));
        EXPECT_FALSE(paused.isPlaying());
        EXPECT_FALSE(quiet.isPlaying());
        EXPECT_LT(quiet.voice(), 0);
    }
    engine::AudioSystem::SetBackend(nullptr);
}

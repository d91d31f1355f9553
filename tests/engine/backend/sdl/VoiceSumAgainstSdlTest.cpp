// Our voice sum against SDL's own mixing routine (SDL_MixAudioFormat, what a device's callback
// mixes with): the same buffers from the same voices, volumes and overlaps, to the sample.
#include <SDL_audio.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "engine/audio/VoiceSum.h"

namespace {

TEST(VoiceSumAgainstSdl, LoudOverlapsAtEveryVolumeSumAsSdlMixesThem) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> sample(-32768, 32767);
    constexpr int kVoices = 6, kCount = 4096;
    std::vector<std::vector<int16_t>> sounds(kVoices);
    engine::VoiceSum sum(kVoices);
    std::vector<int> volumes;
    for (int v = 0; v < kVoices; ++v) {
        sounds[v].resize(kCount);
        for (int16_t& s : sounds[v])
            s = static_cast<int16_t>(sample(random));
        volumes.push_back(v * 25);  // 0 (muted) to 125, loud enough to saturate
        sum.SetVolume(v, volumes.back());
        sum.Start(v, sounds[v].data(), sounds[v].size(), false);
    }
    std::vector<int16_t> ours(kCount);
    sum.Mix(ours.data(), kCount);

    std::vector<int16_t> sdl(kCount, 0);
    for (int v = 0; v < kVoices; ++v) {
        SDL_MixAudioFormat(reinterpret_cast<Uint8*>(sdl.data()),
                           reinterpret_cast<const Uint8*>(sounds[v].data()), AUDIO_S16SYS,
                           kCount * 2, volumes[static_cast<size_t>(v)]);
    }
    int saturated = 0, differing = 0;
    for (int i = 0; i < kCount; ++i) {
        saturated += ours[i] == 32767 || ours[i] == -32768;
        differing += ours[i] != sdl[i];
    }
    EXPECT_EQ(differing, 0) << "samples that differ from SDL's mix";
    EXPECT_GT(saturated, kCount / 10) << "the case reaches the saturation it is meant to check";
}

}  // namespace

// The in-mix measure of one sound: where a recording of it alone sounds and how loud each time,
// and the gain the content file gives each sound.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/measure/MixGains.h"
#include "tools/measure/Occurrences.h"

namespace {

constexpr int kRate = 48000;

// Stereo, both channels alike: a 1 kHz tone at `db` from `at` for `seconds`.
void AddTone(std::vector<int16_t>& stereo, double at, double seconds, double db) {
    const size_t from = static_cast<size_t>(at * kRate);
    for (size_t i = 0; i < static_cast<size_t>(seconds * kRate); ++i) {
        const double v =
            std::pow(10.0, db / 20.0) * std::sin(2.0 * measure::kPi * 1000.0 * i / kRate);
        const auto s = static_cast<int16_t>(std::lround(v * 32767.0));
        stereo[(from + i) * 2] = static_cast<int16_t>(stereo[(from + i) * 2] + s);
        stereo[(from + i) * 2 + 1] = static_cast<int16_t>(stereo[(from + i) * 2 + 1] + s);
    }
}

}  // namespace

TEST(Occurrences, EachTimeASoundIsHeardAndItsLoudest400Ms) {
    std::vector<int16_t> stem(static_cast<size_t>(6 * kRate) * 2, 0);
    // A -20 dB tone on both channels reads -20 LUFS (-23.01 for one channel, +3.01 for two).
    AddTone(stem, 0.5, 1.0, -20);
    // 50 ms blips fill an eighth of a block: 9 dB under the tone's level; two 60 ms apart are
    // one occurrence, 3 dB louder than one blip.
    AddTone(stem, 3.0, 0.05, -20);
    AddTone(stem, 3.06, 0.05, -20);
    AddTone(stem, 4.0, 0.05, -20);
    // A one-step residue between the sounds is not a sound.
    for (size_t i = static_cast<size_t>(5.0 * kRate); i < static_cast<size_t>(5.5 * kRate); ++i)
        stem[i * 2] = i % 2 ? 1 : -1;
    const std::vector<measure::Occurrence> heard = measure::FindOccurrences(stem, 2, kRate);
    ASSERT_EQ(3u, heard.size());
    const struct {
        double begin, end, lufs;
    } expected[] = {{0.5, 1.5, -20.0}, {3.0, 3.11, -26.0}, {4.0, 4.05, -29.0}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(expected[i].begin, static_cast<double>(heard[i].begin) / kRate, 0.001);
        EXPECT_NEAR(expected[i].end, static_cast<double>(heard[i].end) / kRate, 0.001);
        EXPECT_NEAR(expected[i].lufs, heard[i].loudestLufs, 0.1);
    }
    EXPECT_TRUE(measure::FindOccurrences(std::vector<int16_t>(kRate * 2, 0), 2, kRate).empty());
}

TEST(MixGains, ASoundsGainIsItsSourcesVolumeThroughItsGroups) {
    const nlohmann::json content = nlohmann::json::parse(R"({
      "assets": [
        {"name": "Main", "type": "AudioMixer", "fields": {"groups": [
          {"name": "Master", "volumeParameter": "MasterVolume", "level": -6},
          {"name": "Effects", "parent": "Master", "volumeParameter": "EffectsVolume"},
          {"name": "Interface", "parent": "Effects", "level": -20}]}},
        {"name": "Clip/Coin", "type": "AudioClip", "fields": {"file": "coin"}},
        {"name": "Clip/Tick", "type": "AudioClip", "fields": {"file": "tick"}},
        {"name": "Clip/Star 1", "type": "AudioClip", "fields": {"file": "star_1"}},
        {"name": "Clip/Star 2", "type": "AudioClip", "fields": {"file": "star_2"}},
        {"name": "Clip/Loose", "type": "AudioClip", "fields": {"file": "loose"}}
      ],
      "templates": [{"name": "Game Audio",
        "components": [{"type": "StarChime", "fields": {"source": "Game Audio/Star#AudioSource",
                        "chimes": ["@Clip/Star 1", "@Clip/Star 2"]}}],
        "children": [
          {"name": "Coin", "components": [{"type": "AudioSource", "fields": {
            "clip": "@Clip/Coin", "output": "@Main#Effects", "volume": 0.5}}]},
          {"name": "Tick", "components": [{"type": "AudioSource", "fields": {
            "clip": "@Clip/Tick", "output": "@Main#Interface"}}]},
          {"name": "Star", "components": [{"type": "AudioSource", "fields": {
            "clip": "@Clip/Star 1", "output": "@Main#Nowhere", "volume": 0.8}}]}]}]
    })");
    const measure::MixGains gains = measure::ReadMixGains(content);
    const double master = std::pow(10.0, -6.0 / 20.0);
    const struct {
        const char* sound;
        double gain;
    } cases[] = {
        {"coin", 0.5 * master},
        // A group without a volume parameter has no level of its own, as the mixer builds it.
        {"tick", 1.0 * master},
        // A group the mixer does not have leaves the source's volume.
        {"star_1", 0.8},
        // Played on the star's source by the component that names both.
        {"star_2", 0.8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sound);
        ASSERT_TRUE(gains.contains(c.sound));
        EXPECT_NEAR(c.gain, gains.at(c.sound), 1e-9);
    }
    EXPECT_FALSE(gains.contains("loose")) << "a clip no source plays has no gain in the mix";
    EXPECT_TRUE(measure::ReadMixGains(nlohmann::json::parse("[1, 2]")).empty());
}

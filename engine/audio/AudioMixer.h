// AudioMixer: a named mixer asset with groups that audio sources play through, and named
// exposed parameters (levels in decibels) that set the groups' volumes.
//
//   engine::AudioMixer& mixer = engine::AudioMixer::Create("Main");
//   auto& master = mixer.AddGroup("Master", nullptr, "MasterVolume");
//   auto& music = mixer.AddGroup("Music", &master, "MusicVolume");
//   musicSource.output = &music;
//   mixer.SetFloat("MusicVolume", -6.0f);          // half the amplitude
//   float db; if (mixer.GetFloat("MusicVolume", db)) ...
//   for (const auto& p : mixer.ExposedParameters()) ... p.name, p.value
//
// A group's gain is the product of its own level and its parents' levels (10^(dB/20)); a level
// of -80 dB or less is silence. Levels are kept between -80 and +20 dB; setting an unknown
// parameter or a value that is not finite changes nothing and returns false. Every change
// reaches the sources at once.
//
// As a content-library asset a mixer lists its groups, parents before children; a reference
// "@Main#Music" names one of them (engine/content/HierarchyReader.h):
//   {"name": "Main", "type": "AudioMixer", "fields": {"groups": [
//       {"name": "Master"}, {"name": "Music", "parent": "Master", "volumeParameter":
//       "MusicVolume"}]}}
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/reflect/JsonFields.h"

namespace engine {

class AudioMixer;

class AudioMixerGroup : public DataAsset {
    ENGINE_ASSET(AudioMixerGroup)
public:
    using DataAsset::DataAsset;

    Ref<AudioMixer> mixer;
    Ref<AudioMixerGroup> parent;
    int volumeParameter = -1;  // index into the mixer's exposed parameters, or none
    int index = 0;             // position among the mixer's groups

    // Linear gain through this group and its parents.
    float Gain() const;
};

class AudioMixer : public DataAsset, public SerializationCallbacks {
    ENGINE_ASSET(AudioMixer)
public:
    // A group as the library writes it; the parent is named, and listed before.
    struct GroupLayout {
        std::string name;
        std::string parent;
        std::string volumeParameter;
        float level = 0.0f;
        void Fields(FieldVisitor& v);
    };
    struct ExposedParameter {
        std::string name;
        float value = 0.0f;  // dB
    };
    static constexpr float kMinLevel = -80.0f;
    static constexpr float kMaxLevel = 20.0f;

    using DataAsset::DataAsset;

    // A mixer kept for the life of the program, as assets are.
    static AudioMixer& Create(std::string name);

    // A group whose volume is the exposed parameter `volumeParameter` (none if empty), starting
    // at `levelDb`.
    AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup* parent,
                              std::string volumeParameter, float levelDb = 0.0f);
    AudioMixerGroup* FindGroup(std::string_view name) const;
    const std::vector<std::unique_ptr<AudioMixerGroup>>& groups() const { return groups_; }

    const std::vector<ExposedParameter>& ExposedParameters() const { return parameters_; }
    bool GetFloat(std::string_view name, float& value) const;
    bool SetFloat(std::string_view name, float value);
    float LevelAt(int parameter) const;

    static float DecibelsToGain(float db);

    // The library's form: `layout` read, then the groups made from it (once).
    std::vector<GroupLayout> layout;
    void Fields(FieldVisitor& v) override;
    void OnBeforeSerialize() override {}
    void OnAfterDeserialize() override;
    Object* FindPart(std::string_view name) const override { return FindGroup(name); }

private:
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<ExposedParameter> parameters_;
};

}  // namespace engine

// AudioLoad: restores a mixer's saved levels (one settings key per exposed parameter, mixer
// name + "_" + parameter name, the level in decibels) on its first frame, and tells the volume
// sliders through OnAudioLoad so they show the restored level.
//
//   auto& load = obj.AddComponent<Thornquill::UI::AudioLoad>();
//   load.mixer = &mixer;                                   // LoadAudio runs on the first frame
//   AudioLoad::GetAudioSettingKey(mixer, "MusicVolume");   // "Main_MusicVolume"
//
// Every component enabled with the scene is enabled before any first frame, so sliders that
// start with the scene are subscribed before the levels are restored. A stored level that is
// not a finite number is ignored with a warning and the mixer keeps its own level.
#pragma once

#include <string>
#include <string_view>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Scene.h"
#include "engine/events/Event.h"

namespace Thornquill::UI {

class AudioLoad : public engine::Component {
    ENGINE_COMPONENT(AudioLoad)
public:
    using AudioLoadEvent = void(engine::AudioMixer& mixer, std::string_view parameter);
    static inline engine::Event<engine::AudioMixer&, std::string_view> OnAudioLoad;

    engine::Ref<engine::AudioMixer> mixer;

    void LoadAudio();
    static std::string GetAudioSettingKey(const engine::AudioMixer& mixer,
                                          std::string_view parameter);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnFirstFrame() override { LoadAudio(); }
};

}  // namespace Thornquill::UI

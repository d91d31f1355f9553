/*
 * Copies saved levels from the shared settings store into the mixer, one exposed parameter at a
 * time, and raises OnAudioLoad after each level it sets. VolumeSlider saves under the key built
 * here, so the two meet through GetAudioSettingKey.
 */
#include "audio/AudioLoad.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/reflect/FieldVisitor.h"

namespace Thornquill::UI {

void AudioLoad::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "mixer", mixer);
}

std::string AudioLoad::GetAudioSettingKey(const engine::AudioMixer& mixer,
                                          std::string_view parameter) {
    return mixer.Name() + "_" + std::string(parameter);
}

void AudioLoad::LoadAudio() {
    if (!mixer) return;
    engine::SettingsStore& store = engine::SettingsStore::Shared();
    // By index: a listener may not change the list, but the copy of the name keeps it safe.
    for (size_t i = 0; i < mixer->ExposedParameters().size(); ++i) {
        const std::string name = mixer->ExposedParameters()[i].name;
        const std::string key = GetAudioSettingKey(*mixer, name);
        // A parameter with no saved level keeps the mixer's own; without this check it would be
        // set to the 0.0f default.
        if (!store.HasKey(key)) continue;
        const float level = store.GetFloat(key, 0.0f);
        if (!std::isfinite(level)) {
            engine::Log::Warning(fmt::format(
                "(Thornquill/UI/AudioLoad): the saved level \"{}\" is not a finite number; "
                "the mixer keeps its own level",
                key));
            continue;
        }
        // Set before the event goes out, because VolumeSlider answers by reading the level back
        // from the mixer.
        mixer->SetFloat(name, level);
        if (OnAudioLoad.HasSubscribers()) OnAudioLoad.Raise(*mixer, name);
    }
}

}  // namespace Thornquill::UI

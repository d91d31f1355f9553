/*
 * Keeps a slider and a mixer parameter in step, in both directions. A moved slider goes through
 * SetLevel to the mixer and the store; a level restored by AudioLoad comes back through SetSlider,
 * which does not notify and so cannot trigger another save.
 */
#include "audio/VolumeSlider.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioLoad.h"
#include "engine/platform/SettingsStore.h"
#include "engine/reflect/FieldVisitor.h"

namespace Thornquill::UI {

void VolumeSlider::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "mixer", mixer);
    engine::Visit(v, "parameter", parameter);
}

void VolumeSlider::OnCreate() {
    slider = GetComponent<engine::Slider>();
    if (!slider) return;
    slider->SetMinValue(kMinValue);
    slider->SetMaxValue(1.0f);
}

void VolumeSlider::OnEnable() {
    if (slider)
        subscriptions.Add(slider->onValueChanged.Listeners(), [this](float v) { SetLevel(v); });
    SetSlider();
    subscriptions.Add<&VolumeSlider::OnAudioLoad>(AudioLoad::OnAudioLoad, this);
}

void VolumeSlider::OnDisable() {
    // A drag cut short by disabling may get no pointer-up, so its pending level is written here.
    if (unsaved_) engine::SettingsStore::Shared().SaveInBackground();
    unsaved_ = dragging_ = false;
}

void VolumeSlider::SetLevel(float sliderValue) {
    // NaN would pass through std::clamp unchanged and reach the mixer and the store.
    if (!mixer || std::isnan(sliderValue)) return;
    // log10(0) is minus infinity: the bottom of the scale is the quietest level.
    const float level = 20.0f * std::log10(std::clamp(sliderValue, kMinValue, 1.0f));
    // A slider at 0.5 gives 20 * log10(0.5), about -6 dB.
    mixer->SetFloat(parameter, level);
    engine::SettingsStore& store = engine::SettingsStore::Shared();
    store.SetFloat(AudioLoad::GetAudioSettingKey(*mixer, parameter), level);
    if (dragging_) {
        unsaved_ = true;  // written when the drag ends, not on every step of it
    } else {
        store.SaveInBackground();
    }
}

void VolumeSlider::OnPointerUp(const engine::PointerEventData&) {
    dragging_ = false;
    if (unsaved_) engine::SettingsStore::Shared().SaveInBackground();
    unsaved_ = false;
}

void VolumeSlider::SetSlider() {
    if (!slider) return;
    float level = 0.0f;
    // An unreadable level counts as 0 dB, which puts the slider at 10^0 = 1, the top.
    if (!mixer || !mixer->GetFloat(parameter, level)) level = 0.0f;
    slider->SetValueWithoutNotify(std::pow(10.0f, level / 20.0f));
}

void VolumeSlider::OnAudioLoad(engine::AudioMixer& loaded, std::string_view param) {
    // OnAudioLoad is shared by all sliders, so other mixers and parameters are filtered out.
    if (&loaded == mixer.Get() && param == parameter) SetSlider();
}

}  // namespace Thornquill::UI

// VolumeSlider: binds the interface slider on its own object to one exposed mixer parameter.
// The slider is linear amplitude from 0.0001 (-80 dB) to 1 (0 dB); every change sets the mixer
// level (20 log10 of the value) and saves it in the settings store under AudioLoad's key.
//
//   auto& volume = sliderObject.AddComponent<Thornquill::UI::VolumeSlider>();  // + Slider
//   volume.mixer = &mixer;
//   volume.SetParameter("MusicVolume");
//
// A value below 0.0001 (a slider set to 0 from code) counts as 0.0001, so the level is never
// minus infinity. The file is written when a change ends: at once for a change from code or
// keys, on release for a drag; by the background writer, so the interface never waits for the
// disk (a failure is logged).
#pragma once

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Scene.h"
#include "engine/events/BoundEvent.h"
#include "engine/events/Subscriptions.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Slider.h"

namespace Thornquill::UI {

class VolumeSlider : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
    ENGINE_COMPONENT(VolumeSlider)
public:
    static constexpr float kMinValue = 0.0001f;

    engine::Ref<engine::AudioMixer> mixer;

    const std::string& Parameter() const { return parameter; }
    void SetParameter(std::string name) { parameter = std::move(name); }
    engine::Slider* SliderControl() const { return slider.Get(); }

    void OnPointerDown(const engine::PointerEventData&) override { dragging_ = true; }
    void OnPointerUp(const engine::PointerEventData&) override;

    void Fields(engine::FieldVisitor& v) override;

protected:
    std::string parameter;

    void SetLevel(float sliderValue);
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetSlider();
    void OnAudioLoad(engine::AudioMixer& loaded, std::string_view param);

    engine::Ref<engine::Slider> slider;
    engine::Subscriptions subscriptions{*this};  // cleared on disable and destroy
    bool dragging_ = false;
    bool unsaved_ = false;
};

}  // namespace Thornquill::UI

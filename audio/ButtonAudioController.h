// ButtonAudioController: gives an interface element a sound for each pointer and selection
// event (down, up, enter, exit, move, select, deselect), played as a one-shot through the
// AudioManager's default source. Empty fields are silent.
//
//   auto& sounds = button.AddComponent<Thornquill::ButtonAudioController>();
//   sounds.onPointerDown = &clickSound;
#pragma once

#include "audio/SoundVariable.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventHandlers.h"

namespace Thornquill {

class ButtonAudioController : public engine::Component,
                              public engine::IPointerDownHandler,
                              public engine::IPointerUpHandler,
                              public engine::IMoveHandler,
                              public engine::IPointerExitHandler,
                              public engine::IPointerEnterHandler,
                              public engine::ISelectHandler,
                              public engine::IDeselectHandler {
    ENGINE_COMPONENT(ButtonAudioController)
public:
    engine::Ref<SoundVariable> onPointerDown;
    engine::Ref<SoundVariable> onPointerUp;
    engine::Ref<SoundVariable> onMove;
    engine::Ref<SoundVariable> onPointerExit;
    engine::Ref<SoundVariable> onPointerEnter;
    engine::Ref<SoundVariable> onSelect;
    engine::Ref<SoundVariable> onDeselect;

    void OnPointerDown(const engine::PointerEventData&) override { Play(onPointerDown); }
    void OnPointerUp(const engine::PointerEventData&) override { Play(onPointerUp); }
    void OnMove(const engine::AxisEventData&) override { Play(onMove); }
    void OnPointerExit(const engine::PointerEventData&) override { Play(onPointerExit); }
    void OnPointerEnter(const engine::PointerEventData&) override { Play(onPointerEnter); }
    void OnSelect(const engine::BaseEventData&) override { Play(onSelect); }
    void OnDeselect(const engine::BaseEventData&) override { Play(onDeselect); }

    void Fields(engine::FieldVisitor& v) override;

private:
    static void Play(const engine::Ref<SoundVariable>& sound);
};

}  // namespace Thornquill

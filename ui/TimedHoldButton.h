// TimedHoldButton: a HoldButton that fires once after being held for holdActivationTime
// seconds (strictly longer), with an image whose fill shows the progress. Having fired, it
// stops holding: no more OnButtonHold until the next press, and the fill stays full until the
// press ends.
//
//   auto& confirm = obj.AddComponent<Thornquill::UI::TimedHoldButton>();
//   confirm.progressImage = ring;               // an engine::Image, made a filled image
//   confirm.holdActivationTime = 1.5f;
//   confirm.OnHoldTimerFinish.AddListener([&] { save.Delete(); });
#pragma once

#include "engine/ui/Image.h"
#include "ui/HoldButton.h"

namespace Thornquill::UI {

class TimedHoldButton : public HoldButton {
    ENGINE_COMPONENT(TimedHoldButton)
public:
    engine::Ref<engine::Image> progressImage;
    float holdActivationTime = 1.0f;  // seconds, not below 0
    engine::BoundEvent<> OnHoldTimerFinish;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnHold() override;
    void OnHoldEnd() override;

private:
    void SetFill(float amount);
};

}  // namespace Thornquill::UI

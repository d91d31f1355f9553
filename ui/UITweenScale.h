// UITweenScale: a UITween that scales the panel: local scale = inScale x t (each component),
// where inScale is the local scale when the tween initialises.
//
//   auto& pop = panel.AddComponent<Thornquill::UI::UITweenScale>();
//   pop.tweenCurve.easeType = Thornquill::TweenCurve::EaseType::OutBack;
//   pop.TweenIn();            // grows from nothing, overshooting a little
#pragma once

#include "engine/math/Math.h"
#include "ui/UITween.h"

namespace Thornquill::UI {

class UITweenScale : public UITween {
    ENGINE_COMPONENT(UITweenScale)
public:
    engine::Vector3 inScale{1.0f};

protected:
    void OnInitialize() override;
    void OnTweenUpdated(float t) override;
};

}  // namespace Thornquill::UI

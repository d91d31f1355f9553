// UITweenAlpha: a UITween that fades the panel's alpha group: opacity = inAlpha x t, where
// inAlpha is the group's alpha when the tween initialises.
//
//   panel.AddComponent<engine::AlphaGroup>();
//   auto& fade = panel.AddComponent<Thornquill::UI::UITweenAlpha>();
//   fade.TweenOut();
#pragma once

#include "engine/ui/AlphaGroup.h"
#include "ui/UITween.h"

namespace Thornquill::UI {

class UITweenAlpha : public UITween {
    ENGINE_COMPONENT(UITweenAlpha)
public:
    float inAlpha = 1.0f;
    engine::Ref<engine::AlphaGroup> alphaGroup;

protected:
    void OnInitialize() override;
    void OnTweenUpdated(float t) override;
};

}  // namespace Thornquill::UI

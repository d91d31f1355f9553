/*
 * Captures the alpha group and its opacity once, then writes a fraction of that opacity on each
 * update; without a group the tween still runs and raises its events.
 */
#include "ui/UITweenAlpha.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"

namespace Thornquill::UI {

void UITweenAlpha::OnInitialize() {
    alphaGroup = GetComponent<engine::AlphaGroup>();
    if (engine::AlphaGroup* group = alphaGroup.Get()) {
        inAlpha = group->alpha;
    } else {
        engine::Log::Warning("(Thornquill/UI/UITweenAlpha): '" + sceneObject().Name() +
                             "' has no alpha group to fade");
    }
}

void UITweenAlpha::OnTweenUpdated(float t) {
    if (engine::AlphaGroup* group = alphaGroup.Get()) group->alpha = inAlpha * t;
}

}  // namespace Thornquill::UI

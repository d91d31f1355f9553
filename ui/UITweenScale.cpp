/*
 * Resizes the panel by multiplying its once-captured scale.
 */
#include "ui/UITweenScale.h"

#include "engine/core/SceneObject.h"

namespace Thornquill::UI {

void UITweenScale::OnInitialize() {
    inScale = sceneObject().localScale();
}

void UITweenScale::OnTweenUpdated(float t) {
    // Unclamped: inScale 2 at t 1.1 gives 2.2.
    sceneObject().SetLocalScale(inScale * t);
}

}  // namespace Thornquill::UI

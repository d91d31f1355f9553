/*
 * Combines a graphic's own colour and hit settings with the state of the canvas, transform and
 * alpha groups around it, looked up afresh on each call.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UITransform.h"

namespace engine {

void Graphic::Fields(FieldVisitor& v) {
    Visit(v, "color", color);
    Visit(v, "raycastTarget", raycastTarget);
}

UITransform* Graphic::Transform() const {
    return sceneObject().GetComponent<UITransform>();
}

Canvas* Graphic::GetCanvas() const {
    return Canvas::Of(sceneObject());
}

Color Graphic::EffectiveColor() const {
    // Alpha 0.5 with tint 1 under a group of 0.5 gives 0.25. Only alpha is clamped; red, green and
    // blue may pass 1.
    const float a = color.a * tint.a * AlphaGroup::AlphaAt(sceneObject());
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, std::clamp(a, 0.0f, 1.0f)};
}

bool Graphic::IsHitBy(Vector2 screenPoint) const {
    if (!isActiveAndEnabled() || !raycastTarget || !GetCanvas()) return false;
    const UITransform* t = Transform();
    return t && t->Contains(screenPoint) && AlphaGroup::BlocksRaycastsAt(sceneObject());
}

}  // namespace engine

/*
 * Restacks the children every late frame, caching each one's transform by index.
 */
#include "game/presentation/StackChildren.h"

#include "engine/core/SceneObject.h"

void StackChildren::OnLateFrame() {
    const auto& children = sceneObject().Children();
    if (places_.size() < children.size()) places_.resize(children.size());
    float y = 0.0f;
    for (size_t i = 0; i < children.size(); ++i) {
        engine::SceneObject& child = *children[i];
        Place& place = places_[i];
        // Looks the transform up again when the child at this index changed or its transform is
        // gone.
        if (place.child.Get() != &child || !place.transform || place.transform->IsDestroyed()) {
            place.child = &child;
            place.transform = child.GetComponent<engine::UITransform>();
        }
        if (place.transform) place.transform->anchoredPosition = {0, y};
        // Children without a transform still use a step; 92 gives 0, -92, -184.
        y -= step;
    }
}

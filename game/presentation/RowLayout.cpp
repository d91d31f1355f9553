/*
 * Compares the child count each late frame with the last one laid out and, on a difference, places
 * children edge to edge by summing widths.
 */
#include "game/presentation/RowLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UITransform.h"

void RowLayout::OnLateFrame() {
    const auto& children = sceneObject().Children();
    if (children.size() == laidOut_) return;
    laidOut_ = children.size();
    float x = 0;
    for (const auto& child : children) {
        auto* t = child->GetComponent<engine::UITransform>();
        // Skipped children take no width but still count in laidOut_.
        if (!t) continue;
        const float width = t->Size().x;
        t->anchorMin = t->anchorMax = {0, 0.5f};
        t->pivot = {0, 0.5f};
        t->anchoredPosition = {x, 0};
        x += width;
    }
}

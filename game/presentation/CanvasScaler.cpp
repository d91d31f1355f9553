#include "game/presentation/CanvasScaler.h"

#include <algorithm>

#include "engine/platform/Screen.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/UITransform.h"

void CanvasScaler::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "referenceSize", referenceSize);
}

void CanvasScaler::Apply() {
    engine::UITransform* t = sceneObject().GetComponent<engine::UITransform>();
    if (!t || referenceSize.x <= 0.0f || referenceSize.y <= 0.0f) return;
    const engine::Vector2 screen{static_cast<float>(engine::Screen::Width()),
                                 static_cast<float>(engine::Screen::Height())};
    const float scale = std::min(screen.x / referenceSize.x, screen.y / referenceSize.y);
    if (scale <= 0.0f) return;
    t->anchorMin = {0.0f, 0.0f};
    t->anchorMax = {1.0f, 1.0f};
    t->pivot = {0.5f, 0.5f};
    t->anchoredPosition = {0.0f, 0.0f};
    // Stretched over the parent (the screen), the element is screen / scale in its own units.
    t->sizeDelta = screen / scale - screen;
    sceneObject().localScale = {scale, scale, 1.0f};
}

#include "game/presentation/CanvasScaler.h"

#include <algorithm>

#include "engine/platform/Screen.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/UITransform.h"

void CanvasScaler::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "referenceSize", referenceSize);
    engine::Visit(v, "maxReferencePixelInches", maxReferencePixelInches);
}

float CanvasScaler::ScaleFor(engine::Vector2 safe, float dpi) const {
    float scale = std::min(safe.x / referenceSize.x, safe.y / referenceSize.y);
    if (dpi > 0.0f && maxReferencePixelInches > 0.0f) {
        scale = std::min(scale, dpi * maxReferencePixelInches);
    }
    return scale;
}

void CanvasScaler::Apply() {
    engine::UITransform* t = sceneObject().GetComponent<engine::UITransform>();
    if (!t || referenceSize.x <= 0.0f || referenceSize.y <= 0.0f) return;
    const engine::Vector2 screen{static_cast<float>(engine::Screen::Width()),
                                 static_cast<float>(engine::Screen::Height())};
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    const engine::RectInt area = engine::Screen::SafeArea();
    const engine::Vector2 safeMin{static_cast<float>(area.x), static_cast<float>(area.y)};
    const engine::Vector2 safe{static_cast<float>(area.width), static_cast<float>(area.height)};
    const float scale = ScaleFor(safe, engine::Screen::Dpi());
    if (!(scale > 0.0f)) return;
    // Stretched over the safe part of the parent (the screen), the element is safe / scale in
    // its own units.
    t->anchorMin = safeMin / screen;
    t->anchorMax = (safeMin + safe) / screen;
    t->pivot = {0.5f, 0.5f};
    t->anchoredPosition = {0.0f, 0.0f};
    t->sizeDelta = safe / scale - safe;
    sceneObject().localScale = {scale, scale, 1.0f};
}

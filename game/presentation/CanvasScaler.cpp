/*
 * Compares the screen and settings with those of the last layout late in each frame, and writes
 * the element's anchors, size and scale again only when they differ. The remembered inputs and
 * element together mark a finished layout, so both are set last.
 */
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
    // The smaller ratio keeps the whole reference area visible: 1080 x 2400 pixels give min(2,
    // 2.5) = 2. At 96 dpi the default cap then lowers this to 1.
    float scale = std::min(safe.x / referenceSize.x, safe.y / referenceSize.y);
    if (dpi > 0.0f && maxReferencePixelInches > 0.0f) {
        scale = std::min(scale, dpi * maxReferencePixelInches);
    }
    return scale;
}

CanvasScaler::Inputs CanvasScaler::CurrentInputs() const {
    return {referenceSize,
            maxReferencePixelInches,
            engine::Screen::Width(),
            engine::Screen::Height(),
            engine::Screen::SafeArea(),
            engine::Screen::Dpi()};
}

void CanvasScaler::OnLateFrame() {
    if (laidOut_ && CurrentInputs() == applied_) return;
    Apply();
}

void CanvasScaler::Apply() {
    // Cleared first, so an early return below leaves no finished layout and the next late frame
    // tries again.
    laidOut_ = nullptr;
    engine::UITransform* t = sceneObject().GetComponent<engine::UITransform>();
    if (!t || referenceSize.x <= 0.0f || referenceSize.y <= 0.0f) return;
    const Inputs in = CurrentInputs();
    const engine::Vector2 screen{static_cast<float>(in.width), static_cast<float>(in.height)};
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    const engine::RectInt area = in.safeArea;
    const engine::Vector2 safeMin{static_cast<float>(area.x), static_cast<float>(area.y)};
    const engine::Vector2 safe{static_cast<float>(area.width), static_cast<float>(area.height)};
    const float scale = ScaleFor(safe, in.dpi);
    if (!(scale > 0.0f)) return;
    // Stretched over the safe part of the parent (the screen), the element is safe / scale in
    // its own units.
    t->anchorMin = safeMin / screen;
    t->anchorMax = (safeMin + safe) / screen;
    t->pivot = {0.5f, 0.5f};
    t->anchoredPosition = {0.0f, 0.0f};
    // The anchors already span the safe area, so this is only the difference to the wanted size:
    // 1080 wide at scale 2 gives 540 - 1080 = -540.
    t->sizeDelta = safe / scale - safe;
    sceneObject().SetLocalScale({scale, scale, 1.0f});
    applied_ = in;
    laidOut_ = t;
}

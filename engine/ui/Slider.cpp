/*
 * Maps a number in a range to the anchors of a fill and a handle, and pointer positions back to
 * that number. Both pointer handlers go through UpdateFromPointer to SetNormalizedValue, and the
 * setters meet in Set, which clamps, stores, moves the visuals and then notifies. Fields exposes
 * the stored members directly, bypassing Set, so OnEnable lays out the visuals for whatever was
 * loaded.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/UITransform.h"

namespace engine {

namespace {
const bool kBindable = RegisterOperation<&Slider::SetValue>("SetValue") &&
                       RegisterOperation<&Slider::SetValueWithoutNotify>("SetValueWithoutNotify");
}  // namespace

void Slider::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    Visit(v, "fillRect", fillRect);
    Visit(v, "handleRect", handleRect);
    Visit(v, "minValue", minValue_);
    Visit(v, "maxValue", maxValue_);
    Visit(v, "wholeNumbers", wholeNumbers_);
    Visit(v, "value", value_);
    Visit(v, "onValueChanged", onValueChanged);
}

float Slider::ClampValue(float v) const {
    // The bounds are sorted because std::clamp needs low <= high and the range may run backwards.
    float c = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    if (wholeNumbers_) c = std::round(c);
    return c;
}

float Slider::value() const {
    // Loaded data may hold a value outside the range; it reads clamped.
    return ClampValue(value_);
}

void Slider::Set(float v, bool notify) {
    // NaN would pass through the clamp and, being unequal to everything, defeat the comparison
    // below.
    if (std::isnan(v)) return;
    const float clamped = ClampValue(v);
    if (clamped == value_) return;
    value_ = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
    if (minValue_ == v) return;
    minValue_ = v;
    Set(value_, true);
    // Set returns early when the value still fits, yet its fraction may have changed: 5 in 0..10
    // is 0.5, but 1/6 once the minimum is 4.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (maxValue_ == v) return;
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    if (wholeNumbers_ == whole) return;
    wholeNumbers_ = whole;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (minValue_ == maxValue_) return 0.0f;
    // A reversed range works too: 8 between 10 and 0 gives -2 / -10 = 0.2.
    return (value() - minValue_) / (maxValue_ - minValue_);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (UITransform* fill = fillRect.Get()) {
        fill->anchorMin = {0.0f, fill->anchorMin.y};
        fill->anchorMax = {t, fill->anchorMax.y};
    }
    if (UITransform* handle = handleRect.Get()) {
        // Equal x anchors leave the handle's width to its sizeDelta and only move it, while the
        // fill stretches with t.
        handle->anchorMin = {t, handle->anchorMin.y};
        handle->anchorMax = {t, handle->anchorMax.y};
    }
}

void Slider::UpdateFromPointer(Vector2 screenPoint) {
    const UITransform* t = sceneObject().GetComponent<UITransform>();
    if (!t) return;
    const Rect r = t->WorldRect();
    if (r.width <= 0.0f) return;
    // With the left edge at 100 and a width of 200, a pointer at 150 gives 0.25. Points past
    // either end are clamped, so a drag beyond the slider holds the end value.
    SetNormalizedValue((screenPoint.x - r.x) / r.width);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (isActiveAndEnabled() && IsInteractable()) UpdateFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (isActiveAndEnabled() && IsInteractable()) UpdateFromPointer(e.position);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

}  // namespace engine

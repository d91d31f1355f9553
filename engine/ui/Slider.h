// Slider: a selectable value between a minimum and a maximum, set by pressing or dragging the
// pointer along it (left is the minimum) or from code. Every change of value is reported to
// onValueChanged, except through SetValueWithoutNotify.
//
//   auto& s = obj.AddComponent<engine::Slider>();
//   s.SetMinValue(0.0001f);
//   s.onValueChanged.AddListener([](float v) { ... });
//   s.SetValue(0.5f);                       // notifies
//   s.SetValueWithoutNotify(0.25f);         // shows a value without reporting it
//
// The value is always clamped to the range, and rounded with wholeNumbers. The optional fill
// and handle rectangles follow the value (the fill spans from the left, the handle sits at it).
#pragma once

#include "engine/events/BoundEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class UITransform;

class Slider : public Selectable, public IDragHandler {
    ENGINE_COMPONENT(Slider)
public:
    BoundEvent<float> onValueChanged;
    Ref<UITransform> fillRect;
    Ref<UITransform> handleRect;

    void Fields(FieldVisitor& v) override;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // Changing the range or rounding re-clamps the value, notifying if it changes.
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool whole);

    float value() const;
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // The value as 0..1 of the range (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    bool UsesDragThreshold() const override { return false; }

protected:
    void OnEnable() override;

private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateFromPointer(Vector2 screenPoint);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

}  // namespace engine

// ScrollView: shows a part of a larger content rectangle through a viewport. The normalized
// position says which part: 0 shows the content's left (or bottom) edge at the viewport's, 1
// its right (or top) edge. Moving the content changes it, and setting it moves the content.
// The content is not held inside the viewport: code may move it anywhere.
//
//   auto& view = strip.AddComponent<engine::ScrollView>();
//   view.content = content.GetComponent<engine::UITransform>();
//   view.viewport = window.GetComponent<engine::UITransform>();   // none: the view's own
//   view.SetHorizontalNormalizedPosition(0.5f);
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class UITransform;

class ScrollView : public Component {
    ENGINE_COMPONENT(ScrollView)
public:
    Ref<UITransform> content;
    Ref<UITransform> viewport;
    bool horizontal = true;
    bool vertical = true;

    void Fields(FieldVisitor& v) override;

    // The viewport, or the view's own rectangle when none is set.
    UITransform* Viewport() const;

    float HorizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }
    float VerticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }

private:
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(int axis, float value);
};

}  // namespace engine

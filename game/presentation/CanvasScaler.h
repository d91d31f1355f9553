// CanvasScaler: lets the interface be laid out once for a reference screen (portrait 540 x 960)
// and fit any other. Put on a full-screen element under the root canvas; every frame it scales
// that element by the smaller of the two screen-to-reference ratios and resizes it to cover the
// screen exactly in its own units, so what is anchored to an edge stays at that edge and what
// is sized in reference pixels keeps its proportions.
//
//   auto& content = scene.CreateObject("Content", &canvas);
//   content.AddComponent<engine::UITransform>();   // anchors and size are set by the scaler
//   content.AddComponent<CanvasScaler>();
#pragma once

#include "engine/core/Scene.h"
#include "engine/math/Math.h"

class CanvasScaler : public engine::Component {
    ENGINE_COMPONENT(CanvasScaler)
public:
    engine::Vector2 referenceSize{540.0f, 960.0f};

    void Apply();
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override { Apply(); }
    // Late in the frame, so a resize during the frame is caught before drawing.
    void OnLateFrame() override { Apply(); }
};

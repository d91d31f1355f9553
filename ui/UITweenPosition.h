// UITweenPosition: a UITween that slides the panel: anchored position = out + (inPosition -
// out) x t, where inPosition is the anchored position when the tween initialises. The out
// position is either set by hand (outPosition) or, with autoPosition, computed on every update
// just beyond one edge of a chosen rectangle (the parent's, the canvas's or the screen's), as
// if the panel were anchored at that rectangle's centre.
//
//   auto& slide = panel.AddComponent<Thornquill::UI::UITweenPosition>();
//   slide.autoPosition = true;
//   slide.outEdge = Thornquill::UI::UITweenPosition::Edge::Right;
//   slide.getEdgeFrom = Thornquill::UI::UITweenPosition::EdgeType::Screen;
//   slide.edgeBuffer = 20;
//   slide.TweenOut();          // leaves by the screen's right edge
#pragma once

#include <cstdint>

#include "engine/math/Math.h"
#include "ui/UITween.h"

namespace Thornquill::UI {

class UITweenPosition : public UITween {
    ENGINE_COMPONENT(UITweenPosition)
public:
    enum class EdgeType : int32_t { Parent = 0, Canvas = 1, Screen = 2 };
    enum class Edge : int32_t { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    bool autoPosition = false;
    engine::Vector2 outPosition{0.0f};
    float edgeBuffer = 0.0f;
    Edge outEdge = Edge::Left;
    EdgeType getEdgeFrom = EdgeType::Parent;
    engine::Vector2 inPosition{0.0f};
    engine::Ref<engine::UITransform> canvasTransform;
    engine::Ref<engine::UITransform> rootCanvasTransform;

    void Fields(engine::FieldVisitor& v) override;

    // Stores the panel's current anchored position as outPosition (a designer tool).
    void SetOutPosition();
    // The anchored position when fully out, as the next update would use it.
    engine::Vector2 OutPosition();
    // The rectangle whose edges count for `edgeType`; nullptr if there is none.
    engine::UITransform* GetEdgeParentObject(EdgeType edgeType);

protected:
    void OnInitialize() override;
    void OnTweenUpdated(float t) override;
};

}  // namespace Thornquill::UI

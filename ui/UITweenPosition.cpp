/*
 * Slides the panel between a captured resting position and an out position worked out afresh on
 * each update. OnTweenUpdated asks OutPosition, which returns the hand-set value or measures from
 * the rectangle that GetEdgeParentObject supplies, moving one axis and keeping the other from
 * inPosition.
 */
#include "ui/UITweenPosition.h"

#include "engine/core/SceneObject.h"
#include "engine/events/BoundEvent.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UITransform.h"

namespace Thornquill::UI {

namespace {
const bool kBindable =
    engine::RegisterOperation<&UITweenPosition::SetOutPosition>("SetOutPosition");
}  // namespace

void UITweenPosition::Fields(engine::FieldVisitor& v) {
    UITween::Fields(v);
    engine::Visit(v, "autoPosition", autoPosition);
    engine::Visit(v, "outPosition", outPosition);
    engine::Visit(v, "edgeBuffer", edgeBuffer);
    engine::Visit(v, "outEdge", outEdge);
    engine::Visit(v, "getEdgeFrom", getEdgeFrom);
    // OnInitialize overwrites this value if the panel has an interface transform.
    engine::Visit(v, "inPosition", inPosition);
}

void UITweenPosition::OnInitialize() {
    if (const engine::UITransform* t = OwnTransform()) inPosition = t->anchoredPosition;
}

void UITweenPosition::OnTweenUpdated(float t) {
    engine::UITransform* own = OwnTransform();
    if (!own) return;
    const engine::Vector2 out = OutPosition();
    // With out.x -520 and inPosition.x 0, t = 0.25 gives -390; t above 1 carries the panel past
    // its resting place.
    own->anchoredPosition = out + (inPosition - out) * t;
}

void UITweenPosition::SetOutPosition() {
    // Looks the transform up directly, since OwnTransform() is empty until the tween has
    // initialised.
    if (const engine::UITransform* t = GetComponent<engine::UITransform>())
        outPosition = t->anchoredPosition;
}

engine::UITransform* UITweenPosition::GetEdgeParentObject(EdgeType edgeType) {
    switch (edgeType) {
        case EdgeType::Parent: {
            const engine::SceneObject* parent = sceneObject().Parent();
            return parent ? parent->GetComponent<engine::UITransform>() : nullptr;
        }
        case EdgeType::Canvas:
            // A found transform is kept until it is destroyed; if no canvas is found, the lookup
            // is tried again on the next call.
            if (!canvasTransform || canvasTransform->IsDestroyed()) {
                if (engine::Canvas* c = engine::Canvas::Of(sceneObject()))
                    canvasTransform = c->Transform();
            }
            return canvasTransform.Get();
        case EdgeType::Screen:
            if (!rootCanvasTransform || rootCanvasTransform->IsDestroyed()) {
                if (engine::Canvas* c = engine::Canvas::Of(sceneObject()))
                    rootCanvasTransform = c->RootCanvas().Transform();
            }
            return rootCanvasTransform.Get();
    }
    return nullptr;
}

engine::Vector2 UITweenPosition::OutPosition() {
    if (!autoPosition) return outPosition;
    const engine::UITransform* own = OwnTransform();
    const engine::UITransform* edge = GetEdgeParentObject(getEdgeFrom);
    // Without both rectangles there is no edge to leave by; the hand-set position stands in.
    if (!own || !edge) return outPosition;
    const engine::Vector2 size = own->Size();
    const engine::Vector2 pivot = own->pivot;
    const engine::Vector2 area = edge->Size();
    switch (outEdge) {
        case Edge::Left:
            // The pivot's distance to the panel's right side is added, so that side clears the
            // edge. Area width 800, panel width 200, pivot 0.5 and buffer 20 give -400 - 100 - 20
            // = -520, which puts the right side at -420.
            return {-area.x / 2 - size.x * (1 - pivot.x) - edgeBuffer, inPosition.y};
        case Edge::Right:
            return {area.x / 2 + size.x * (1 - pivot.x) + edgeBuffer, inPosition.y};
        case Edge::Top:
            return {inPosition.x, area.y / 2 + size.y * (1 - pivot.y) + edgeBuffer};
        case Edge::Bottom:
            return {inPosition.x, -area.y / 2 - size.y * (1 - pivot.y) - edgeBuffer};
    }
    return outPosition;
}

}  // namespace Thornquill::UI

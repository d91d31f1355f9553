/*
 * Walks each enabled root canvas of the scene in drawing order and keeps the last hit with the
 * highest order. Search carries the point and the best hit across all canvases, while frames are
 * passed down the recursion.
 */
#include "engine/ui/UIRaycast.h"

#include <climits>

#include "engine/core/Scene.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UITransform.h"

namespace engine {

namespace {

struct Search {
    Vector2 point;
    int32_t order = 0;
    SceneObject* best = nullptr;
    // The lowest possible value lets a first hit win whatever its canvas's order, negative ones
    // included.
    int32_t bestOrder = INT_MIN;
};

bool HasTarget(const SceneObject& o) {
    for (const auto& c : o.Components()) {
        const auto* g = dynamic_cast<const Graphic*>(c.get());
        if (g && g->isActiveAndEnabled() && g->raycastTarget) return true;
    }
    return false;
}

// Depth first in drawing order, carrying each parent's frame down so no rectangle is
// computed twice.
void Visit(SceneObject& o, const UITransform::Frame& parentFrame, Search& s) {
    // An inactive object ends the walk for its whole subtree.
    if (!o.activeInHierarchy() || o.IsDestroyed()) return;
    const UITransform* t = o.GetComponent<UITransform>();
    // Without a UITransform the children are laid out against the screen, matching
    // UITransform::ParentFrame.
    UITransform::Frame frame = UITransform::ScreenFrame();
    if (t) frame = t->IsScreenSized() ? frame : UITransform::ChildFrame(parentFrame, *t);
    // Later hits are drawn over earlier ones of the same order, so >= replaces.
    if (t && s.order >= s.bestOrder && HasTarget(o) && frame.WorldRect().Contains(s.point) &&
        AlphaGroup::BlocksRaycastsAt(o)) {
        s.best = &o;
        s.bestOrder = s.order;
    }
    // Children are visited even if this object was missed, since they may extend outside its
    // rectangle.
    for (const auto& child : o.Children())
        Visit(*child, frame, s);
}

}  // namespace

SceneObject* UIRaycast::Topmost(const Scene& scene, Vector2 screenPoint) {
    Search s;
    s.point = screenPoint;
    const std::vector<Canvas*>& canvases = Canvas::EnabledCanvases();
    for (size_t i = 0; i < canvases.size(); ++i) {
        Canvas& canvas = *canvases[i];
        // Nested canvases are reached through their root's hierarchy and rank with the root's
        // sorting order.
        if (canvas.scene() != &scene || !canvas.isActiveAndEnabled() || !canvas.IsRootCanvas())
            continue;
        s.order = canvas.sortingOrder;
        Visit(canvas.sceneObject(), UITransform::ScreenFrame(), s);
    }
    return s.best;
}

}  // namespace engine

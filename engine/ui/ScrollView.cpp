/*
 * Converts between the content's place relative to the viewport and a normalized scroll position
 * per axis, using world rectangles. Nothing is stored: reading measures the two rectangles, and
 * writing moves the content.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/UITransform.h"

namespace engine {

namespace {
float MinOf(const Rect& r, int axis) {
    return axis == 0 ? r.x : r.y;
}
float SizeOf(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}
}  // namespace

void ScrollView::Fields(FieldVisitor& v) {
    Visit(v, "content", content);
    Visit(v, "viewport", viewport);
    Visit(v, "horizontal", horizontal);
    Visit(v, "vertical", vertical);
}

UITransform* ScrollView::Viewport() const {
    // Without an assigned viewport, the view's own transform serves as one.
    if (UITransform* v = viewport.Get()) return v;
    return sceneObject().GetComponent<UITransform>();
}

float ScrollView::NormalizedPosition(int axis) const {
    const UITransform* c = content.Get();
    const UITransform* v = Viewport();
    if (!c || !v) return 0.0f;
    const Rect cr = c->WorldRect();
    const Rect vr = v->WorldRect();
    const float hidden = SizeOf(cr, axis) - SizeOf(vr, axis);
    // Content no larger than the view: it is either past the view's start or not.
    if (hidden <= 0.0f) return MinOf(vr, axis) > MinOf(cr, axis) ? 1.0f : 0.0f;
    // Content 300 long starting at -50, in a view 100 long starting at 0, hides 200 and gives 50 /
    // 200 = 0.25.
    return (MinOf(vr, axis) - MinOf(cr, axis)) / hidden;
}

void ScrollView::SetNormalizedPosition(int axis, float value) {
    UITransform* c = content.Get();
    const UITransform* v = Viewport();
    if (!c || !v) return;
    const Rect cr = c->WorldRect();
    const Rect vr = v->WorldRect();
    const float hidden = SizeOf(cr, axis) - SizeOf(vr, axis);
    // 0 lines up the starts of content and view, 1 their ends. In the same example, 0.5 wants the
    // content at -100, a move of -50. The value is not clamped, so one outside 0..1 scrolls past
    // an end.
    const float wantedMin = MinOf(vr, axis) - value * hidden;
    Vector2 delta{0.0f};
    delta[axis] = wantedMin - MinOf(cr, axis);
    c->TranslateWorld(delta);
}

}  // namespace engine

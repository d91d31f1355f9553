/*
 * Computes element rectangles on demand and caches none, so a change to a parent shows in its
 * children at their next query. GetFrame and ParentFrame call each other up the hierarchy until
 * they reach the screen, and ChildFrame does the arithmetic for each level on the way back. The
 * setters work backwards: they measure the current result and add the difference to sizeDelta or
 * anchoredPosition.
 */
#include "engine/ui/UITransform.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/Canvas.h"

namespace engine {

void UITransform::Fields(FieldVisitor& v) {
    Visit(v, "anchorMin", anchorMin);
    Visit(v, "anchorMax", anchorMax);
    Visit(v, "anchoredPosition", anchoredPosition);
    Visit(v, "sizeDelta", sizeDelta);
    Visit(v, "pivot", pivot);
}

Rect UITransform::Frame::WorldRect() const {
    // A negative scale mirrors the rectangle; keep the minimum corner first.
    const Vector2 a = ToWorld(rect.Min());
    const Vector2 b = ToWorld(rect.Max());
    const Vector2 lo = glm::min(a, b);
    const Vector2 hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

UITransform::Frame UITransform::ScreenFrame() {
    const Vector2 size{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    Frame f;
    // The centre is the local zero: a 1080 x 1920 screen has its minimum corner at (-540, -960),
    // which ToWorld maps to (0, 0).
    f.origin = size * 0.5f;
    f.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    return f;
}

UITransform::Frame UITransform::ChildFrame(const Frame& parent, const UITransform& child) {
    const Vector2 parentSize{parent.rect.width, parent.rect.height};
    const Vector2 anchorLo = parent.rect.Min() + child.anchorMin * parentSize;
    const Vector2 anchorHi = parent.rect.Min() + child.anchorMax * parentSize;
    // Along one axis, a parent 400 wide with anchors 0.25 and 0.75 gives a span of 200; sizeDelta
    // 20 makes the size 220. With pivot 0.5 and anchoredPosition 10, the pivot lies 10 right of
    // the parent's centre and the rectangle runs from -110 to 110 around it.
    const Vector2 size = child.sizeDelta + (anchorHi - anchorLo);
    const Vector2 pivotInParent =
        anchorLo + (anchorHi - anchorLo) * child.pivot + child.anchoredPosition;
    Frame f;
    f.origin = parent.ToWorld(pivotInParent);
    f.scale = parent.scale * child.LocalScale();
    f.rect = {-child.pivot.x * size.x, -child.pivot.y * size.y, size.x, size.y};
    return f;
}

bool UITransform::IsScreenSized() const {
    const Canvas* canvas = sceneObject().GetComponent<Canvas>();
    return canvas && canvas->enabled() && canvas->IsRootCanvas();
}

UITransform* UITransform::ParentTransform() const {
    const SceneObject* parent = sceneObject().Parent();
    return parent ? parent->GetComponent<UITransform>() : nullptr;
}

UITransform::Frame UITransform::ParentFrame() const {
    const UITransform* parent = ParentTransform();
    return parent ? parent->GetFrame() : ScreenFrame();
}

UITransform::Frame UITransform::GetFrame() const {
    // An enabled root canvas ends the upward walk, and its own anchors, size and scale are
    // ignored.
    if (IsScreenSized()) return ScreenFrame();
    return ChildFrame(ParentFrame(), *this);
}

Vector2 UITransform::Size() const {
    const Rect r = rect();
    return {r.width, r.height};
}

void UITransform::SetSize(Vector2 size) {
    sizeDelta += size - Size();
}

void UITransform::SetWidth(float width) {
    SetSize({width, Size().y});
}

void UITransform::SetHeight(float height) {
    SetSize({Size().x, height});
}

void UITransform::SetWorldPosition(Vector2 screenPoint) {
    TranslateWorld(screenPoint - WorldPosition());
}

void UITransform::TranslateWorld(Vector2 screenDelta) {
    // The parent's scale applies, not the element's own, because anchoredPosition is in parent
    // units: 30 pixels under scale 2 adds 15.
    const Vector2 scale = ParentFrame().scale;
    // A zero scale has collapsed the parent: no local offset reaches the point.
    if (scale.x != 0.0f) anchoredPosition.x += screenDelta.x / scale.x;
    if (scale.y != 0.0f) anchoredPosition.y += screenDelta.y / scale.y;
}

Vector2 UITransform::LocalPosition() const {
    const Frame parent = ParentFrame();
    const Frame self = ChildFrame(parent, *this);
    const Vector2 offset = self.origin - parent.origin;
    return {parent.scale.x != 0.0f ? offset.x / parent.scale.x : 0.0f,
            parent.scale.y != 0.0f ? offset.y / parent.scale.y : 0.0f};
}

Vector2 UITransform::LocalScale() const {
    const Vector3& s = sceneObject().localScale();
    return {s.x, s.y};
}

}  // namespace engine

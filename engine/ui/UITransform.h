// UITransform: the 2D layout transform of an interface element, in screen pixels with y up.
// The element's rectangle is placed against its parent's rectangle by two anchors (fractions
// of the parent rectangle); the anchored position is the pivot's offset from the anchor
// reference point, and sizeDelta is how much larger the rectangle is than the anchors' span.
//
//   auto& t = panel.AddComponent<engine::UITransform>();   // centred, 100 x 100
//   t.anchoredPosition = {0, 200};
//   t.SetSize({400, 120});
//   engine::Rect onScreen = t.WorldRect();
//
// The parent rectangle is the UITransform of the scene object's parent; an element whose
// parent has none, and a root canvas, lay out against the screen (engine::Screen). The scene
// object's local scale scales the element about its pivot (and its children with it); the
// scene object's local position is not used for layout, and rotation is not supported.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class UITransform : public Component {
    ENGINE_COMPONENT(UITransform)
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};

    void Fields(FieldVisitor& v) override;

    // Placement in screen space: world point = origin + scale * local point, where local
    // points are measured from the element's pivot.
    struct Frame {
        Vector2 origin{0.0f};
        Vector2 scale{1.0f};
        Rect rect;  // the element's rectangle in its own local space
        Rect WorldRect() const;
        Vector2 ToWorld(Vector2 local) const { return origin + scale * local; }
    };
    // The screen as a frame: its rectangle is the whole screen, its pivot the centre.
    static Frame ScreenFrame();
    // The frame of `child` laid out inside a parent frame.
    static Frame ChildFrame(const Frame& parent, const UITransform& child);

    Frame GetFrame() const;
    // The rectangle in local space, relative to the pivot (its size is the element's size).
    Rect rect() const { return GetFrame().rect; }
    Vector2 Size() const;
    Rect WorldRect() const { return GetFrame().WorldRect(); }
    bool Contains(Vector2 screenPoint) const { return WorldRect().Contains(screenPoint); }

    // Sets the rectangle's size, keeping the anchors (sizeDelta absorbs the difference).
    void SetSize(Vector2 size);
    void SetWidth(float width);
    void SetHeight(float height);

    // The pivot in screen space, and moving it there.
    Vector2 WorldPosition() const { return GetFrame().origin; }
    void SetWorldPosition(Vector2 screenPoint);
    // Moves by a screen-space offset.
    void TranslateWorld(Vector2 screenDelta);
    // The pivot relative to the parent's pivot, in the parent's local units.
    Vector2 LocalPosition() const;

    Vector2 LocalScale() const;
    // The UITransform of the parent scene object, if it has one.
    UITransform* ParentTransform() const;
    // The parent's frame (the screen if there is no parent transform).
    Frame ParentFrame() const;
    // True for the transform of a root canvas, which always covers the screen.
    bool IsScreenSized() const;
};

}  // namespace engine

// UIEventSystem: turns one pointer (the mouse, or a touch) and the keys' navigation moves into
// the interface's pointer and selection events, and keeps the selected element. The window
// backend feeds it real input; tests feed it directly:
//
//   auto& events = scene.CreateObject("EventSystem").AddComponent<engine::UIEventSystem>();
//   events.PointerDown({540, 960});    // hover, press: down (and select) on the element hit
//   events.PointerMove({560, 960});    // enter / exit along the hovered chain, drag
//   events.PointerUp({560, 960});      // up to the pressed element, click if still over it
//   events.PointerExit();              // the pointer left the screen (a lifted touch)
//
// Elements are found by hit-testing their rectangles (UIRaycast: topmost first, honouring the
// alpha groups' blocks-raycasts); interactability is each selectable's own test. The first
// enabled event system is Current(). Dispatching allocates nothing once warmed up.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventData.h"

namespace engine {

class UIEventSystem : public Component {
    ENGINE_COMPONENT(UIEventSystem)
public:
    // Pixels a pointer moves while pressed before a drag begins (for elements that use it).
    float dragThreshold = 10.0f;

    void Fields(FieldVisitor& v) override;

    static UIEventSystem* Current() { return current_.Get(); }

    void PointerMove(Vector2 screenPos);
    void PointerDown(Vector2 screenPos);
    void PointerUp(Vector2 screenPos);
    void PointerExit();
    // A navigation move for the selected element.
    void Navigate(MoveDirection direction);

    SceneObject* Selected() const { return selected_.Get(); }
    // Deselects the old element and selects the new one (nullptr: none), with their events.
    void SetSelected(SceneObject* object);
    // Drops `object` from the selection without events (it is being disabled).
    void ForgetSelection(const SceneObject& object);

    SceneObject* Hovered() const { return hoverTarget_.Get(); }
    SceneObject* Pressed() const { return pressed_.Get(); }
    bool PointerIsDown() const { return pointer_.pressed; }
    Vector2 PointerPosition() const { return pointer_.position; }
    // The topmost element under a screen point.
    SceneObject* Raycast(Vector2 screenPos) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Track(Vector2 screenPos);
    void Hover(SceneObject* target);
    void Drag();

    static inline Ref<UIEventSystem> current_;

    PointerEventData pointer_;
    Ref<SceneObject> hoverTarget_, pressed_, drag_, selected_;
    std::vector<Ref<SceneObject>> hovered_;  // the hovered chain, deepest first
    bool selecting_ = false;
};

}  // namespace engine

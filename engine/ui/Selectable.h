// Selectable: the base of interactive interface elements (buttons, sliders). It follows the
// pointer and the selection into one visual state and shows it by tinting its target graphic:
//
//   Disabled     not interactable (itself, or an alpha group above it)
//   Pressed      the pointer went down on it and is not yet up
//   Selected     it is the event system's selected element
//   Highlighted  the pointer is over it
//   Normal       none of these
//
//   auto& b = obj.AddComponent<engine::Button>();          // a Selectable
//   b.targetGraphic = obj.GetComponent<engine::Image>();
//   b.SetInteractable(false);                               // greys it out, ignores clicks
//
// Subclasses that override a pointer or selection handler call the base version for "the
// ordinary handling".
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1};
    Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
    Color selectedColor{0.9608f, 0.9608f, 0.9608f, 1};
    Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.5f};
    float colorMultiplier = 1.0f;

    void Fields(FieldVisitor& v);
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class SelectionState : int32_t {
        Normal = 0,
        Highlighted = 1,
        Pressed = 2,
        Selected = 3,
        Disabled = 4
    };
    enum class Transition : int32_t { None = 0, ColorTint = 1 };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    void Fields(FieldVisitor& v) override;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable itself and allowed by every alpha group above it.
    bool IsInteractable() const;
    SelectionState CurrentSelectionState() const;
    // Makes this the event system's selected element.
    void Select();
    // Re-applies the visual state (after alpha groups above have changed).
    void RefreshState() { ApplyState(); }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnSelect(const BaseEventData& e) override;
    void OnDeselect(const BaseEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void ApplyState();

    bool isPointerInside = false;
    bool isPointerDown = false;
    bool hasSelection = false;

private:
    bool interactable_ = true;
};

}  // namespace engine

/*
 * Keeps an element's pointer and selection flags and turns them into one tint for its target
 * graphic. Each event handler changes its flag and then calls ApplyState, which asks
 * CurrentSelectionState for the winning state and writes the colour. Selecting goes through the
 * current UIEventSystem, which answers by calling OnSelect or OnDeselect, so hasSelection follows
 * those events rather than being set by Select itself.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/events/BoundEvent.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEventSystem.h"

namespace engine {

namespace {
const bool kBindable = RegisterOperation<&Selectable::SetInteractable>("SetInteractable") &&
                       RegisterOperation<&Selectable::Select>("Select");
}  // namespace

void ColorBlock::Fields(FieldVisitor& v) {
    Visit(v, "normalColor", normalColor);
    Visit(v, "highlightedColor", highlightedColor);
    Visit(v, "pressedColor", pressedColor);
    Visit(v, "selectedColor", selectedColor);
    Visit(v, "disabledColor", disabledColor);
    Visit(v, "colorMultiplier", colorMultiplier);
}

void Selectable::Fields(FieldVisitor& v) {
    Visit(v, "interactable", interactable_);
    Visit(v, "transition", transition);
    Visit(v, "colors", colors);
    Visit(v, "targetGraphic", targetGraphic);
}

void Selectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    // SetSelected(nullptr) calls OnDeselect, which clears hasSelection before the ApplyState
    // below. Comparing with Selected() keeps another element's selection intact.
    if (!interactable_ && hasSelection) {
        if (UIEventSystem* events = UIEventSystem::Current();
            events && events->Selected() == &sceneObject())
            events->SetSelected(nullptr);
    }
    ApplyState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && AlphaGroup::InteractableAt(sceneObject());
}

// The order of the tests is the priority: an element both held and selected reads Pressed, and a
// selected one under the pointer reads Selected, not Highlighted.
Selectable::SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown) return SelectionState::Pressed;
    if (hasSelection) return SelectionState::Selected;
    if (isPointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (UIEventSystem* events = UIEventSystem::Current()) events->SetSelected(&sceneObject());
}

void Selectable::ApplyState() {
    Graphic* g = targetGraphic.Get();
    if (!g || transition != Transition::ColorTint) return;
    Color c = colors.normalColor;
    switch (CurrentSelectionState()) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    const float m = colors.colorMultiplier;
    // Alpha is scaled too, and nothing is clamped here: the default disabled colour with a
    // multiplier of 2 gives 1.5686 for red and 1.0 for alpha.
    g->tint = {c.r * m, c.g * m, c.b * m, c.a * m};
}

// Selection comes first, so the tint from OnSelect is replaced by the Pressed one. The flag is set
// even when the element is not interactable, so one made interactable while held shows as Pressed.
void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) Select();
    isPointerDown = true;
    ApplyState();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    isPointerDown = false;
    ApplyState();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    isPointerInside = true;
    ApplyState();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    isPointerInside = false;
    ApplyState();
}

void Selectable::OnSelect(const BaseEventData&) {
    hasSelection = true;
    ApplyState();
}

void Selectable::OnDeselect(const BaseEventData&) {
    hasSelection = false;
    ApplyState();
}

void Selectable::OnEnable() {
    ApplyState();
}

void Selectable::OnDisable() {
    // A hidden element forgets the pointer and gives up the selection without events.
    if (hasSelection) {
        if (UIEventSystem* events = UIEventSystem::Current())
            events->ForgetSelection(sceneObject());
    }
    // All flags are cleared before ApplyState, so the graphic is left in its Normal or Disabled
    // colour and does not come back looking pressed.
    isPointerInside = false;
    isPointerDown = false;
    hasSelection = false;
    ApplyState();
}

}  // namespace engine

/*
 * Forwards a pointer click to onClick, dropping it while the button is inactive, disabled or not
 * interactable.
 */
#include "engine/ui/Button.h"

#include "engine/reflect/FieldVisitor.h"

namespace engine {

void Button::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    Visit(v, "onClick", onClick);
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine

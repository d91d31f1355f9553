// Button: a selectable that invokes onClick when clicked (pressed and released over it) while
// it is interactable.
//
//   auto& b = obj.AddComponent<engine::Button>();
//   b.onClick.AddListener([] { engine::Log::Info("clicked"); });
//   b.onClick.AddCall(menu, "SetActive", engine::BoundCall::Argument::Bool);   // from data
#pragma once

#include "engine/events/BoundEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Button)
public:
    BoundEvent<> onClick;

    void Fields(FieldVisitor& v) override;
    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace engine

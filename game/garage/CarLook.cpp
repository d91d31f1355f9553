/*
 * Puts a look on a car by matching its children against the parts list by name; a child that no
 * part names is left untouched.
 */
#include "game/garage/CarLook.h"

#include "engine/render/MeshComponents.h"

const CarLook::Part* CarLook::PartNamed(std::string_view name) const {
    for (const Part& part : parts) {
        // The first match wins, so a later part with the same name has no effect.
        if (part.name == name) return &part;
    }
    return nullptr;
}

void CarLook::ApplyTo(engine::SceneObject& car) const {
    for (const auto& child : car.Children()) {
        const Part* part = PartNamed(child->Name());
        if (!part) continue;
        if (auto* renderer = child->GetComponent<engine::MeshRenderer>();
            renderer && part->material)
            renderer->material = part->material;
        if (part->Resizes()) {
            child->SetLocalPosition(part->position);
            child->SetLocalScale(part->scale);
        }
    }
}

// AlphaGroup: sets the opacity of an interface element and all its children, and whether they
// take part in interaction. Groups multiply down the hierarchy: an element's effective alpha
// is the product of every enabled group at or above it, up to and including the first group
// that ignores its parents. The same chain decides interactable (all must allow it) and
// blocks-raycasts (all must allow it; otherwise the pointer passes through).
//
//   auto& group = panel.AddComponent<engine::AlphaGroup>();
//   group.alpha = 0.5f;                   // the panel and its children at half opacity
//   group.blocksRaycasts = false;         // clicks go to what lies beneath
//   float a = engine::AlphaGroup::AlphaAt(child);   // 0.5 times any groups above the panel
#pragma once

#include "engine/core/Component.h"

namespace engine {

class AlphaGroup : public Component {
    ENGINE_COMPONENT(AlphaGroup)
public:
    float alpha = 1.0f;  // not clamped here; drawing clamps the product to 0..1
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void Fields(FieldVisitor& v) override;

    // This group's alpha times those of the groups above it.
    float EffectiveAlpha() const;

    // The effective alpha, interactable and blocks-raycasts of the groups at or above `object`.
    static float AlphaAt(const SceneObject& object);
    static bool InteractableAt(const SceneObject& object);
    static bool BlocksRaycastsAt(const SceneObject& object);

    // Whether this group takes part (enabled; its object need not be active to be asked).
    bool Counts() const { return enabled() && !IsDestroyed(); }
};

}  // namespace engine

// TQGObjects: finds every component of the loaded scene that implements an interface, so code
// can reach all implementers without knowing their classes.
//
//   struct IResettable { virtual ~IResettable() = default; virtual void ResetState() = 0; };
//   for (auto& r : Thornquill::TQGObjects<IResettable>::FindObjectsWithInterface())
//       if (r) r->ResetState();
//
// The loaded scene is engine::Scene::Active(). Results are Refs, so a kept list reads absent
// entries once their components are destroyed.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace Thornquill {

template <class I>
class TQGObjects {
public:
    TQGObjects() = delete;

    // Every component implementing I, depth first in the scene's object order; those on
    // inactive objects only with includeInactive.
    static std::vector<engine::Ref<I>> FindObjectsWithInterface(bool includeInactive = false) {
        std::vector<engine::Ref<I>> found;
        FindObjectsWithInterface(found, includeInactive);
        return found;
    }

    // The same components, appended to `list` (which is not cleared first).
    static void FindObjectsWithInterface(std::vector<engine::Ref<I>>& list,
                                         bool includeInactive = false) {
        const engine::Scene* scene = engine::Scene::Active();
        if (!scene) return;
        std::vector<engine::Component*> components;
        scene->FindComponents(components, includeInactive);
        for (engine::Component* c : components) {
            if (auto ref = engine::Ref<I>::Cast(c)) list.push_back(ref);
        }
    }
};

}  // namespace Thornquill

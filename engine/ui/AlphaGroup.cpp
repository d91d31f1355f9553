/*
 * Answers opacity and interaction queries by walking from an object up through its parents and
 * handing each participating group to a callback. Nothing is cached, so a changed field or parent
 * shows in the next query.
 */
#include "engine/ui/AlphaGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"

namespace engine {

namespace {
// Walks the groups at or above `object`, nearest first, until one ignores its parents. `f`
// returns false to stop early.
template <class F>
void ForEachGroup(const SceneObject& object, F&& f) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        bool last = false;
        for (const auto& c : o->Components()) {
            const auto* g = dynamic_cast<const AlphaGroup*>(c.get());
            if (!g || !g->Counts()) continue;
            if (!f(*g)) return;
            // Remembered rather than returned at once, so other groups on the same object still
            // take part before the walk ends.
            last = last || g->ignoreParentGroups;
        }
        if (last) return;
    }
}
}  // namespace

void AlphaGroup::Fields(FieldVisitor& v) {
    Visit(v, "alpha", alpha);
    Visit(v, "interactable", interactable);
    Visit(v, "blocksRaycasts", blocksRaycasts);
    Visit(v, "ignoreParentGroups", ignoreParentGroups);
}

float AlphaGroup::EffectiveAlpha() const {
    return AlphaAt(sceneObject());
}

float AlphaGroup::AlphaAt(const SceneObject& object) {
    // Starts at 1, the result when no group applies; groups of 0.5 and 0.5 give 0.25.
    float a = 1.0f;
    ForEachGroup(object, [&](const AlphaGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool AlphaGroup::InteractableAt(const SceneObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const AlphaGroup& g) {
        allowed = g.interactable;
        // The first group that refuses ends the walk, so its false cannot be overwritten by a
        // group higher up.
        return allowed;
    });
    return allowed;
}

bool AlphaGroup::BlocksRaycastsAt(const SceneObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const AlphaGroup& g) {
        blocks = g.blocksRaycasts;
        return blocks;
    });
    return blocks;
}

}  // namespace engine

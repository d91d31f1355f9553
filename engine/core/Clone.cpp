#include "engine/core/Clone.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/reflect/FieldCopy.h"

namespace engine {

namespace {

struct Pair {
    Component* from;
    Component* to;
};

// Originals to copies, sorted once the tree is copied; and the components whose fields follow.
struct Scratch {
    std::vector<std::pair<const Object*, Object*>> map;
    std::vector<Pair> pairs;
    bool busy = false;
};

std::unique_ptr<SceneObject> CopyTree(const SceneObject& src, Scene* scene, Scratch& s) {
    auto copy = std::make_unique<SceneObject>(scene, src.Name());
    copy->SetTag(src.tag());
    copy->localPosition = src.localPosition;
    copy->localRotation = src.localRotation;
    copy->localScale = src.localScale;
    s.map.emplace_back(&src, copy.get());
    for (const auto& c : src.Components()) {
        if (c->IsDestroyed()) continue;
        std::unique_ptr<Component> cc = c->NewInstance();
        s.map.emplace_back(c.get(), cc.get());
        s.pairs.push_back({c.get(), cc.get()});
        copy->AttachDetached(std::move(cc), c->enabled());
    }
    for (const auto& child : src.Children()) {
        if (child->IsDestroyed()) continue;
        copy->AdoptDetached(CopyTree(*child, scene, s), child->activeSelf());
    }
    return copy;
}

std::unique_ptr<SceneObject> Clone(const SceneObject& original, Scene* scene, Scratch& s) {
    s.map.clear();
    s.pairs.clear();
    std::unique_ptr<SceneObject> copy = CopyTree(original, scene, s);
    copy->SetActiveDetached(original.activeSelf());
    std::sort(s.map.begin(), s.map.end());
    const RefRemap remap = [&s](Object* target) -> Object* {
        const auto it =
            std::lower_bound(s.map.begin(), s.map.end(), target,
                             [](const auto& e, const Object* t) { return e.first < t; });
        return it != s.map.end() && it->first == target ? it->second : target;
    };
    for (const Pair& p : s.pairs)
        CopyFields(*p.from, *p.to, remap);
    return copy;
}

}  // namespace

std::unique_ptr<SceneObject> CloneHierarchy(const SceneObject& original, Scene* scene) {
    // The buffers are kept between copies, so copying a hierarchy no larger than an earlier one
    // allocates only the copy. Component constructors run in between: one that copied a
    // hierarchy itself would take buffers of its own.
    static Scratch shared;
    if (shared.busy) {
        Scratch own;
        return Clone(original, scene, own);
    }
    shared.busy = true;
    struct Release {
        Scratch& s;
        ~Release() { s.busy = false; }
    } release{shared};
    return Clone(original, scene, shared);
}

}  // namespace engine

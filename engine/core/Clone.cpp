#include "engine/core/Clone.h"

#include <unordered_map>

#include "engine/reflect/FieldCopy.h"

namespace engine {

namespace {
using Remap = std::unordered_map<const Object*, Object*>;

struct Pair {
    Component* from;
    Component* to;
};

std::unique_ptr<SceneObject> CopyTree(const SceneObject& src, Scene* scene, Remap& map,
                                      std::vector<Pair>& pairs) {
    auto copy = std::make_unique<SceneObject>(scene, src.Name());
    copy->SetTag(src.tag());
    copy->localPosition = src.localPosition;
    copy->localRotation = src.localRotation;
    copy->localScale = src.localScale;
    map[&src] = copy.get();
    for (const auto& c : src.Components()) {
        if (c->IsDestroyed()) continue;
        std::unique_ptr<Component> cc = c->NewInstance();
        map[c.get()] = cc.get();
        pairs.push_back({c.get(), cc.get()});
        copy->AttachDetached(std::move(cc), c->enabled());
    }
    for (const auto& child : src.Children()) {
        if (child->IsDestroyed()) continue;
        copy->AdoptDetached(CopyTree(*child, scene, map, pairs), child->activeSelf());
    }
    return copy;
}
}  // namespace

std::unique_ptr<SceneObject> CloneHierarchy(const SceneObject& original, Scene* scene) {
    Remap map;
    std::vector<Pair> pairs;
    std::unique_ptr<SceneObject> copy = CopyTree(original, scene, map, pairs);
    copy->SetActiveDetached(original.activeSelf());
    const RefRemap remap = [&map](Object* target) -> Object* {
        auto it = map.find(target);
        return it == map.end() ? target : it->second;
    };
    for (const Pair& p : pairs)
        CopyFields(*p.from, *p.to, remap);
    return copy;
}

}  // namespace engine

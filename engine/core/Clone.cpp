#include "engine/core/Clone.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/reflect/FieldCopy.h"

namespace engine {

namespace {

struct Pair {
    Component* from;
    Component* to;
};

// Originals to copies: listed while the tree is copied, then put in a hash table (open
// addressing, at most half full) for the references to look up.
class CopyMap {
public:
    void Clear() { listed_.clear(); }
    void Reserve(size_t entries) {
        listed_.reserve(entries);
        table_.reserve(2 * entries);
    }
    void Add(const Object* original, Object* copy) { listed_.emplace_back(original, copy); }
    void Index() {
        size_t size = 16;
        while (size < 2 * listed_.size())
            size *= 2;
        mask_ = size - 1;
        table_.assign(size, {nullptr, nullptr});
        for (const auto& entry : listed_) {
            size_t i = Slot(entry.first);
            while (table_[i].first)
                i = (i + 1) & mask_;
            table_[i] = entry;
        }
    }
    // The copy of `original`, or nullptr when it is not in the copied hierarchy.
    Object* Find(const Object* original) const {
        for (size_t i = Slot(original);; i = (i + 1) & mask_) {
            if (table_[i].first == original) return table_[i].second;
            if (!table_[i].first) return nullptr;
        }
    }

private:
    size_t Slot(const Object* o) const {
        const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(o));
        return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ULL) >> 32) & mask_;
    }

    std::vector<std::pair<const Object*, Object*>> listed_, table_;
    size_t mask_ = 0;
};

// Kept between copies; and the components whose fields follow.
struct Scratch {
    void Reserve(std::size_t entries) {
        map.Reserve(entries);
        pairs.reserve(entries);
    }
    CopyMap map;
    std::vector<Pair> pairs;
    bool busy = false;
};

std::unique_ptr<SceneObject> CopyTree(const SceneObject& src, Scene* scene, Scratch& s) {
    auto copy = std::make_unique<SceneObject>(scene, src.Name());
    copy->SetTag(src.Tag());
    copy->SetLocalPosition(src.localPosition());
    copy->SetLocalRotation(src.localRotation());
    copy->SetLocalScale(src.localScale());
    s.map.Add(&src, copy.get());
    for (const auto& c : src.Components()) {
        if (c->IsDestroyed()) continue;
        std::unique_ptr<Component> cc = c->NewInstance();
        s.map.Add(c.get(), cc.get());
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
    s.map.Clear();
    s.pairs.clear();
    std::unique_ptr<SceneObject> copy = CopyTree(original, scene, s);
    copy->SetActiveDetached(original.activeSelf());
    s.map.Index();
    const RefRemap remap = [&s](Object* target) -> Object* {
        Object* copy = s.map.Find(target);
        return copy ? copy : target;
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
    // Room for the game's largest hierarchies from the start, so no copy in a frame grows them.
    static Scratch shared = [] {
        Scratch s;
        s.Reserve(512);
        return s;
    }();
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

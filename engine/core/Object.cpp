#include "engine/core/Object.h"

namespace engine {

namespace {
struct Slots {
    std::vector<uint32_t> generations;
    std::vector<uint32_t> free;
};

// Never destroyed: objects owned by statics (shared assets, registries) are freed while the
// program exits, possibly after this table's own destructor would have run.
Slots& TheSlots() {
    static Slots* slots = new Slots;
    return *slots;
}
}  // namespace

std::vector<uint32_t>& detail::SlotGenerations() {
    return TheSlots().generations;
}

Object::Object() {
    auto& gens = detail::SlotGenerations();
    auto& freeSlots = TheSlots().free;
    if (!freeSlots.empty()) {
        id_.index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        id_.index = static_cast<uint32_t>(gens.size());
        gens.push_back(1);
    }
    id_.generation = gens[id_.index];
}

Object::Object(std::string name) : Object() {
    name_ = std::move(name);
}

std::string Object::Describe() const {
    return "'" + name_ + "'";
}

Object::~Object() {
    auto& gens = detail::SlotGenerations();
    ++gens[id_.index];  // every Ref to this object now reads as absent
    TheSlots().free.push_back(id_.index);
}

}  // namespace engine

#include "engine/core/Object.h"

namespace engine {

// The slot tables are never destroyed: objects held by other statics (registries of data
// assets) are destroyed at exit in an order no translation unit controls, possibly after
// these tables would have been. They stay reachable, so no leak is reported.
namespace {
std::vector<uint32_t>& FreeSlots() {
    static auto& slots = *new std::vector<uint32_t>();
    return slots;
}
}  // namespace

std::vector<uint32_t>& detail::SlotGenerations() {
    static auto& generations = *new std::vector<uint32_t>();
    return generations;
}

Object::Object() {
    auto& gens = detail::SlotGenerations();
    if (!FreeSlots().empty()) {
        id_.index = FreeSlots().back();
        FreeSlots().pop_back();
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
    FreeSlots().push_back(id_.index);
}

}  // namespace engine

#include "engine/core/Object.h"

namespace engine {

namespace {
std::vector<uint32_t> g_freeSlots;
}  // namespace

std::vector<uint32_t>& detail::SlotGenerations() {
    static std::vector<uint32_t> generations;
    return generations;
}

Object::Object() {
    auto& gens = detail::SlotGenerations();
    if (!g_freeSlots.empty()) {
        id_.index = g_freeSlots.back();
        g_freeSlots.pop_back();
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
    g_freeSlots.push_back(id_.index);
}

}  // namespace engine

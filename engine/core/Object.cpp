#include "engine/core/Object.h"

#include <new>

namespace engine {

namespace {

// Never destroyed: objects held in statics (cached assets, mixers) are freed at exit in no
// particular order, and each one gives its slot back.
struct SlotTable {
    std::vector<uint32_t> generations;
    std::vector<uint32_t> free;
};

SlotTable& Slots() {
    alignas(SlotTable) static unsigned char storage[sizeof(SlotTable)];
    static SlotTable* table = new (storage) SlotTable();
    return *table;
}

}  // namespace

std::vector<uint32_t>& detail::SlotGenerations() {
    return Slots().generations;
}

Object::Object() {
    auto& gens = detail::SlotGenerations();
    std::vector<uint32_t>& freeSlots = Slots().free;
    if (!freeSlots.empty()) {
        id_.index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        id_.index = static_cast<uint32_t>(gens.size());
        gens.push_back(1);
        detail::g_generations = {gens.data(), gens.size()};
        // Room for every slot to come back, so a destruction never grows the list.
        if (freeSlots.capacity() < gens.capacity()) freeSlots.reserve(gens.capacity());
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
    Slots().free.push_back(id_.index);
}

}  // namespace engine

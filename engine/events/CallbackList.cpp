#include "engine/events/CallbackList.h"

#include <new>

namespace engine {

namespace {

// Slot per live list; a slot's generation changes when its list is destroyed.
struct ListRegistry {
    struct Slot {
        CallbackListBase* list = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots;
    std::vector<uint32_t> free;
};

// Never destroyed: static events are destroyed at exit in no particular order.
ListRegistry& Registry() {
    alignas(ListRegistry) static unsigned char storage[sizeof(ListRegistry)];
    static ListRegistry* registry = new (storage) ListRegistry();
    return *registry;
}

}  // namespace

CallbackListBase::CallbackListBase() {
    ListRegistry& r = Registry();
    if (!r.free.empty()) {
        id_.slot = r.free.back();
        r.free.pop_back();
    } else {
        id_.slot = static_cast<uint32_t>(r.slots.size());
        r.slots.emplace_back();
    }
    r.slots[id_.slot].list = this;
    id_.generation = r.slots[id_.slot].generation;
}

CallbackListBase::~CallbackListBase() {
    ListRegistry& r = Registry();
    ListRegistry::Slot& slot = r.slots[id_.slot];
    slot.list = nullptr;
    ++slot.generation;
    r.free.push_back(id_.slot);
}

CallbackListBase* CallbackListBase::Find(Id id) {
    const ListRegistry& r = Registry();
    if (id.slot >= r.slots.size() || r.slots[id.slot].generation != id.generation) return nullptr;
    return r.slots[id.slot].list;
}

}  // namespace engine

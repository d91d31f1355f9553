// Object: the base of everything a Ref can point to (scene objects, components, data assets).
//
// Every live Object holds a slot in one process-wide table. A slot's generation changes when
// its object is freed, which is how a Ref<T> knows that its target is gone:
//
//   engine::Ref<Coin> coin = ...;
//   if (coin) coin->Collect();   // false once the coin has been freed
//
// Destroy marks an object first and frees it at the end of the frame; until then it still
// answers, and IsDestroyed() tells that it is on its way out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/RecycledBlocks.h"

namespace engine {

struct ObjectId {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

class Object {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Objects live in recycled blocks: a section that is removed leaves its objects' memory for
    // the next one. Over-aligned kinds go to the heap.
    static void* operator new(std::size_t bytes) { return RecycledBlocks::Allocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept {
        RecycledBlocks::Free(p, bytes);
    }
    static void* operator new(std::size_t bytes, std::align_val_t a) {
        return ::operator new(bytes, a);
    }
    // The global sized form is not declared where sized deallocation is off (clang's default).
    static void operator delete(void* p, std::size_t, std::align_val_t a) noexcept {
        ::operator delete(p, a);
    }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    ObjectId Id() const { return id_; }

    // Marked for destruction; freed at the end of the frame.
    bool IsDestroyed() const { return destroyed_; }

    // True while the object with this id has not been freed.
    static bool IsAlive(ObjectId id);

    // How the log names this object (a component: "Type on 'object'").
    virtual std::string Describe() const;

protected:
    void MarkDestroyed() { destroyed_ = true; }

private:
    std::string name_;
    ObjectId id_;
    bool destroyed_ = false;
};

namespace detail {
// Generation per slot, in a vector that never shrinks.
std::vector<uint32_t>& SlotGenerations();
// What every Ref reads: the generations' storage, set again whenever the table grows. Plain
// data, so a read needs no guard of a function-local static and nothing is destroyed at exit.
struct GenerationView {
    const uint32_t* data = nullptr;
    size_t size = 0;
};
inline constinit GenerationView g_generations{};
}  // namespace detail

inline bool Object::IsAlive(ObjectId id) {
    const detail::GenerationView& gens = detail::g_generations;
    return id.index < gens.size && gens.data[id.index] == id.generation;
}

}  // namespace engine

// The type name every named kind of object (components, data assets) declares, in a public
// section: `StaticTypeName()` for the class, `TypeName()` for an instance.
#define ENGINE_TYPE_NAME(Type)                           \
    static constexpr std::string_view StaticTypeName() { \
        return #Type;                                    \
    }                                                    \
    std::string_view TypeName() const override {         \
        return StaticTypeName();                         \
    }

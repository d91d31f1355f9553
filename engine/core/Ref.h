// Ref<T>: a non-owning reference to an Object (or to an interface an Object implements) that
// reads as absent once its target has been freed. Components keep Refs, never raw pointers,
// to other objects across frames.
//
//   engine::Ref<engine::SceneObject> player = &car;
//   if (player) player->SetPosition({0, 0, 0});
//   player.Reset();                              // absent
#pragma once

#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

class RefBase {
public:
    // The target as an Object, or nullptr when absent.
    Object* Target() const { return Object::IsAlive(id_) ? object_ : nullptr; }
    ObjectId Id() const { return id_; }

protected:
    Object* object_ = nullptr;
    ObjectId id_;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    // From anything that is both an Object and a T (T may be an interface).
    template <class U>
    requires std::is_base_of_v<Object, U> && std::is_convertible_v<U*, T*> Ref(U* target) {
        Set(target, target);
    }
    template <class U>
    requires std::is_base_of_v<Object, U> && std::is_convertible_v<U*, T*> Ref(U& target)
        : Ref(&target) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) {
        Set(other.Target(), other.Get());
    }

    // A Ref to `target` if it is a T, absent otherwise.
    static Ref Cast(Object* target) {
        Ref r;
        if (T* t = dynamic_cast<T*>(target)) r.Set(target, t);
        return r;
    }

    T* Get() const { return Object::IsAlive(id_) ? pointer_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    template <class>
    friend class Ref;
    void Set(Object* object, T* pointer) {
        if (!object || !pointer) return;
        object_ = object;
        id_ = object->Id();
        pointer_ = pointer;
    }
    T* pointer_ = nullptr;
};

}  // namespace engine

// HandlerOwner: how a callback list names the owner of a handler that failed, for the log.
//
//   DescribeOwner<PlayerController>(object)   // "PlayerController on 'Car'"
//
// An engine Object describes itself (a component: its type and its object's name); any other
// class is named by its dynamic type where it has one, else by its static type.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"

namespace engine {

using DescribeFn = std::string (*)(const void* object);

// The readable name of a type.
std::string ReadableTypeName(const std::type_info& type);

template <class T>
std::string DescribeOwner(const void* object) {
    const T* owner = static_cast<const T*>(object);
    if constexpr (std::is_base_of_v<Object, T>) {
        return static_cast<const Object*>(owner)->Describe();
    } else if constexpr (std::is_polymorphic_v<T>) {
        if (const auto* o = dynamic_cast<const Object*>(owner)) return o->Describe();
        return ReadableTypeName(typeid(*owner));
    } else {
        return ReadableTypeName(typeid(T));
    }
}

// Logs "<label> failed in <owner>: <what>" as an error (owner and what may be empty).
void LogHandlerFailure(std::string_view label, const std::string& owner, const char* what);

}  // namespace engine

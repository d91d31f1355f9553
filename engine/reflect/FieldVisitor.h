// Field visitor: each component (and each plain record a component holds) lists its designer
// fields once, and that one list serves loading from JSON, cloning with reference remapping
// and debug printing.
//
//   void Fields(engine::FieldVisitor& v) override {
//       engine::Visit(v, "maxSpeed", maxSpeed);
//       engine::Visit(v, "Player", Player);          // a Ref<SceneObject>
//       engine::Visit(v, "waypoints", waypoints);    // a std::vector of records or values
//   }
//
// Supported: bool, int32, int64, float, double, std::string, the math types, enums, Ref<T>,
// std::vector of any of these, and records with a `void Fields(FieldVisitor&)` member or a
// `RecordFields(FieldVisitor&, T&)` overload (math's records, engine/reflect/MathFields.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/reflect/MathFields.h"

namespace engine {

class FieldVisitor;

struct RefField {
    RefBase* ref;
    // Points the Ref at `target` if it has the Ref's type; clears it for nullptr.
    bool (*assign)(RefBase& ref, Object* target);
    // Whether `target` has the Ref's type (a loader picks among candidates with it).
    bool (*accepts)(Object* target);
    // Makes `ref` what `from` is (a Ref of the same type).
    void (*copy)(RefBase& ref, const RefBase& from);
};

struct EnumField {
    void* value;
    int64_t (*get)(const void* value);
    void (*set)(void* value, int64_t v);
};

struct RecordField {
    void* record;
    void (*fields)(void* record, FieldVisitor& v);
};

struct ListField;

using FieldPtr = std::variant<bool*, int32_t*, int64_t*, float*, double*, std::string*, Vector2*,
                              Vector3*, Vector4*, Quaternion*, Color*, Rect*, Bounds*, RefField,
                              EnumField, RecordField, ListField>;

struct ListField {
    void* list;
    size_t (*size)(const void* list);
    void (*resize)(void* list, size_t n);
    FieldPtr (*at)(void* list, size_t i);
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Field(std::string_view name, const FieldPtr& field) = 0;
};

template <class T>
FieldPtr MakeFieldPtr(T& value);

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
}  // namespace detail

template <class T>
FieldPtr MakeFieldPtr(T& value) {
    if constexpr (detail::IsRef<T>::value) {
        return RefField{&value,
                        [](RefBase& r, Object* target) {
                            auto& typed = static_cast<T&>(r);
                            typed = T::Cast(target);
                            return target == nullptr || static_cast<bool>(typed);
                        },
                        [](Object* target) { return static_cast<bool>(T::Cast(target)); },
                        [](RefBase& r, const RefBase& from) {
                            static_cast<T&>(r) = static_cast<const T&>(from);
                        }};
    } else if constexpr (std::is_enum_v<T>) {
        return EnumField{
            &value, [](const void* p) { return static_cast<int64_t>(*static_cast<const T*>(p)); },
            [](void* p, int64_t v) { *static_cast<T*>(p) = static_cast<T>(v); }};
    } else if constexpr (detail::IsVector<T>::value) {
        return ListField{&value, [](const void* p) { return static_cast<const T*>(p)->size(); },
                         [](void* p, size_t n) { static_cast<T*>(p)->resize(n); },
                         [](void* p, size_t i) { return MakeFieldPtr((*static_cast<T*>(p))[i]); }};
    } else if constexpr (requires(T & t, FieldVisitor & v) { t.Fields(v); }) {
        return RecordField{&value, [](void* p, FieldVisitor& v) { static_cast<T*>(p)->Fields(v); }};
    } else if constexpr (requires(T & t, FieldVisitor & v) { RecordFields(v, t); }) {
        return RecordField{&value,
                           [](void* p, FieldVisitor& v) { RecordFields(v, *static_cast<T*>(p)); }};
    } else {
        return &value;
    }
}

template <class T>
void Visit(FieldVisitor& v, std::string_view name, T& value) {
    v.Field(name, MakeFieldPtr(value));
}

}  // namespace engine

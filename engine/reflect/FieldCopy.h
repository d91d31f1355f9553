// Copies the designer fields of one object onto another of the same type, through their field
// lists. References are passed through `remap`, so that a copied hierarchy's internal
// references point to its own objects.
#pragma once

#include <functional>

#include "engine/reflect/FieldVisitor.h"

namespace engine {

using RefRemap = std::function<Object*(Object*)>;

template <class T>
void CopyFields(T& from, T& to, const RefRemap& remap);

// Copies one field onto another of the same kind.
void CopyField(const FieldPtr& from, const FieldPtr& to, const RefRemap& remap);

namespace detail {
// A record's field list, without a std::function (copying a hierarchy visits thousands).
struct FieldSource {
    void* record;
    void (*fields)(void* record, FieldVisitor& v);
};
// Takes both field lists, then copies each field onto its counterpart.
void CopyVisited(FieldSource from, FieldSource to, const RefRemap& remap);
}  // namespace detail

template <class T>
void CopyFields(T& from, T& to, const RefRemap& remap) {
    constexpr auto fields = [](void* record, FieldVisitor& v) {
        static_cast<T*>(record)->Fields(v);
    };
    detail::CopyVisited({&from, fields}, {&to, fields}, remap);
}

}  // namespace engine

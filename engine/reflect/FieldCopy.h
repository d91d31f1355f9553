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
// Takes both field lists, then copies each field onto its counterpart.
void CopyVisited(const std::function<void(FieldVisitor&)>& visitFrom,
                 const std::function<void(FieldVisitor&)>& visitTo, const RefRemap& remap);
}  // namespace detail

template <class T>
void CopyFields(T& from, T& to, const RefRemap& remap) {
    detail::CopyVisited([&](FieldVisitor& v) { from.Fields(v); },
                        [&](FieldVisitor& v) { to.Fields(v); }, remap);
}

}  // namespace engine

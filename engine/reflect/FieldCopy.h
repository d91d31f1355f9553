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
std::vector<FieldPtr> CollectFields(const std::function<void(FieldVisitor&)>& visit);
}

template <class T>
void CopyFields(T& from, T& to, const RefRemap& remap) {
    const auto a = detail::CollectFields([&](FieldVisitor& v) { from.Fields(v); });
    const auto b = detail::CollectFields([&](FieldVisitor& v) { to.Fields(v); });
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        CopyField(a[i], b[i], remap);
}

}  // namespace engine

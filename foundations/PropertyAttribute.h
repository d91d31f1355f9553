// Field annotations: settings carried by a designer field for the property editor, passed to the
// engine's field visitor alongside the field. Attribute is the base of every annotation,
// PropertyAttribute that of the ones the editor draws the field with. A visitor that wants them
// (a property editor) also implements AnnotatedFieldVisitor; every other visitor (loading,
// cloning) sees a plain field.
//
//   void Fields(engine::FieldVisitor& v) override {
//       engine::Visit(v, "fadeIn", fadeIn);
//       Thornquill::VisitAnnotated(v, "fadeInTime", fadeInTime,
//                                  Thornquill::HideIfAttribute("fadeIn", false));
//   }
//
// Each annotation is single-use: one field takes an annotation class at most once (checked when
// compiled). How an editor draws an annotation is the editor's business.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "engine/reflect/FieldVisitor.h"

namespace Thornquill {

// Where an annotation may stand.
enum class AttributeTargets : uint32_t {
    Class = 4,
    Struct = 8,
    Enum = 16,
    Field = 256,
    All = 32767
};

class Attribute {
public:
    virtual ~Attribute() = default;
};

class PropertyAttribute : public Attribute {};

class AnnotatedFieldVisitor {
public:
    // In place of FieldVisitor::Field for a field that carries annotations. The annotations
    // are usually temporaries of the Fields call: they live only during this call, so a visitor
    // copies whatever it keeps of them.
    virtual void AnnotatedField(std::string_view name, const engine::FieldPtr& field,
                                std::span<const Attribute* const> attributes) = 0;

protected:
    ~AnnotatedFieldVisitor() = default;
};

namespace detail {
template <class T, class... Rest>
constexpr bool Distinct() {
    if constexpr (sizeof...(Rest) == 0) {
        return true;
    } else {
        return !(std::is_same_v<T, Rest> || ...) && Distinct<Rest...>();
    }
}
template <class A>
constexpr bool AllowedOnFields() {
    return (static_cast<uint32_t>(A::ValidOn) & static_cast<uint32_t>(AttributeTargets::Field)) !=
           0;
}
}  // namespace detail

template <class T, class... A>
void VisitAnnotated(engine::FieldVisitor& v, std::string_view name, T& value,
                    const A&... attributes) {
    static_assert(sizeof...(A) > 0, "use engine::Visit for a field without annotations");
    static_assert((std::is_base_of_v<Attribute, A> && ...), "annotations derive from Attribute");
    static_assert(detail::Distinct<A...>(), "an annotation stands on a field at most once");
    static_assert((detail::AllowedOnFields<A>() && ...),
                  "an annotation that is not allowed on fields");
    if (auto* annotated = dynamic_cast<AnnotatedFieldVisitor*>(&v)) {
        const Attribute* const list[] = {&attributes...};
        annotated->AnnotatedField(name, engine::MakeFieldPtr(value), list);
    } else {
        v.Field(name, engine::MakeFieldPtr(value));
    }
}

}  // namespace Thornquill

// GenericReference<T, U>: a field value that is either a constant typed in by the designer or a
// link to a shared variable asset U (a GenericVariable<T>). Code reads and writes it the same way
// in both cases. BaseScriptableReference is the common base of all such references.
//
//   Thornquill::FloatReference speed;          // uses its constant, 0, until set otherwise
//   speed.useConstant = false;
//   speed.variable = &sharedSpeed;             // a FloatVariable asset
//   float s = speed;                           // sharedSpeed.Value()
//   speed.SetValue(3);                         // writes the asset, which notifies its listeners
//
// A reference set to use a variable that is missing (never set, or its asset freed) reads its
// constant and logs a warning on every read. The reference never owns its variable; the copy
// operations make new variable assets that the engine keeps (engine::Resources).
#pragma once

#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Ref.h"
#include "engine/platform/Resources.h"
#include "engine/reflect/FieldVisitor.h"
#include "foundations/GenericVariable.h"

namespace Thornquill {

class BaseScriptableReference {
public:
    virtual ~BaseScriptableReference() = default;

protected:
    BaseScriptableReference() = default;
    BaseScriptableReference(const BaseScriptableReference&) = default;
    BaseScriptableReference& operator=(const BaseScriptableReference&) = default;

    static constexpr std::string_view kNoVariableWarning =
        "A reference is not using constant but no variable is set!";
    static void WarnNoVariable();
};

template <class T, class U>
class GenericReference : public BaseScriptableReference {
    static_assert(std::is_base_of_v<GenericVariable<T>, U>, "U must be a GenericVariable<T>");

public:
    bool useConstant = true;
    T constantVariable{};
    engine::Ref<U> variable;

    const T& Value() const {
        if (useConstant) return constantVariable;
        if (!variable) {
            WarnNoVariable();
            return constantVariable;
        }
        return variable->Value();
    }
    // Without the variable it should write to, the value goes to the constant (with the
    // warning), which is what the next read returns.
    void SetValue(T value) {
        if (!useConstant && variable) {
            variable->SetValue(std::move(value));
            return;
        }
        if (!useConstant) WarnNoVariable();
        constantVariable = std::move(value);
    }
    operator T() const { return Value(); }

    // A new V with this reference's settings and, if it has a variable, a new variable asset of
    // its own holding the same value.
    template <class V>
    static V Copy(const V& reference) {
        static_assert(std::is_base_of_v<GenericReference, V>, "V must be this kind of reference");
        V copy;
        copy.CopyFrom(reference);
        return copy;
    }
    // Copy(*this) as its concrete class V (std::bad_cast when it is not a V).
    template <class V>
    V Copy() const {
        return Copy(dynamic_cast<const V&>(*this));
    }

    // Takes `other`'s settings; gets a new variable only if `other` has one, else keeps its own.
    void CopyFrom(const GenericReference& other) {
        useConstant = other.useConstant;
        constantVariable = other.constantVariable;
        if (other.variable) variable = &Detached(*other.variable);
    }
    void CopyTo(GenericReference& other) const { other.CopyFrom(*this); }

    void Fields(engine::FieldVisitor& v) {
        engine::Visit(v, "useConstant", useConstant);
        engine::Visit(v, "constantVariable", constantVariable);
        engine::Visit(v, "variable", variable);
    }

private:
    static U& Detached(const U& original) {
        U& fresh = engine::Resources::CreateInstance<U>();
        fresh.SetValue(original.Value());
        return fresh;
    }
};

}  // namespace Thornquill

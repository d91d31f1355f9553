// GenericVariable<T>: a value kept in a shared data asset that tells its listeners every time it
// is written, also when the new value equals the old one. BaseScriptableVariable is the common
// base of all such assets.
//
//   Thornquill::FloatVariable& speed = ...;             // a designer's asset
//   auto token = speed.OnChangeValue.Subscribe([](const float& v) { ... });
//   speed.SetValue(4.0f);                               // OnChangeValue(4), then OnChange(speed)
//   speed.OnChangeValue.Unsubscribe(token);
//
// Listeners run inside the write and already read the new value. Subscriptions are not part of
// the asset's stored state. Main thread only.
#pragma once

#include <utility>

#include "engine/core/DataAsset.h"
#include "engine/events/Event.h"
#include "engine/reflect/FieldVisitor.h"

namespace Thornquill {

class BaseScriptableVariable : public engine::DataAsset {
public:
    using engine::DataAsset::DataAsset;
};

template <class T>
class GenericVariable : public BaseScriptableVariable {
public:
    using ChangeValue = void(const T& value);
    using ChangeEvent = void(GenericVariable<T>& variable);

    engine::Event<const T&> OnChangeValue;
    engine::Event<GenericVariable<T>&> OnChange;

    const T& Value() const { return value; }
    void SetValue(T newValue) {
        value = std::move(newValue);
        if (OnChangeValue.HasSubscribers()) {
            // Every listener hears the value of this write, even if one of them writes again.
            const T written = value;
            OnChangeValue.Raise(written);
        }
        if (OnChange.HasSubscribers()) OnChange.Raise(*this);
    }

    void Fields(engine::FieldVisitor& v) override { engine::Visit(v, "value", value); }

protected:
    T value{};
};

}  // namespace Thornquill

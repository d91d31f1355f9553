// BoundEvent<Args...>: a designer-bound event. It holds a stored list of calls that the scene
// wires to public operations by name (these are fields: they load, clone and remap like any
// other), and listeners that code adds at run time.
//
//   engine::BoundEvent<> onClick;                                       // a component field
//   onClick.AddCall(panel, "SetActive", engine::BoundCall::Argument::Bool).boolArgument = false;
//   auto token = onClick.AddListener([this] { ++clicks; });             // from code
//   onClick.Invoke();                  // the stored calls in order, then the listeners
//
// A class makes an operation bindable once, at namespace scope in its .cpp:
//
//   static const bool kBindable = engine::RegisterOperation<&Door::Open>("Open");
//
// A stored call passes the event's own arguments (Argument::Event), nothing (None) or one
// fixed value. Calls are resolved on first use and cached; a target that has been freed is
// skipped, and a call that names no matching operation is skipped with one warning.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/events/Event.h"
#include "engine/platform/Log.h"
#include "engine/reflect/FieldVisitor.h"

namespace engine {

// One bindable operation: a member function callable on any Object of its class.
struct BindableOperation {
    std::string name;
    std::type_index signature;  // typeid of void(decayed parameters...)
    bool (*accepts)(Object& target);
    // args[i] points at the i-th argument.
    void (*invoke)(Object& target, void* const* args);
};

namespace detail {

template <class M>
struct MemberTraits;
template <class R, class C, class... P>
struct MemberTraits<R (C::*)(P...)> {
    using Class = C;
    using Signature = void(std::decay_t<P>...);
    using Params = void (*)(P...);  // a tag that carries the declared parameter types
    static constexpr size_t kArity = sizeof...(P);
};
template <class R, class C, class... P>
struct MemberTraits<R (C::*)(P...) const> : MemberTraits<R (C::*)(P...)> {};
template <class R, class C, class... P>
struct MemberTraits<R (C::*)(P...) noexcept> : MemberTraits<R (C::*)(P...)> {};
template <class R, class C, class... P>
struct MemberTraits<R (C::*)(P...) const noexcept> : MemberTraits<R (C::*)(P...)> {};

template <class T>
using ParamPtr = std::add_pointer_t<std::remove_reference_t<T>>;

template <auto Method, class C, class... P, size_t... I>
void InvokeWith(Object& target, void* const* args, void (*)(P...), std::index_sequence<I...>) {
    (void)args;  // unused by operations without parameters
    (dynamic_cast<C&>(target).*Method)(*static_cast<ParamPtr<P>>(args[I])...);
}

// Deque: registered entries never move, so calls cache pointers to them.
inline std::deque<BindableOperation>& Operations() {
    static std::deque<BindableOperation> operations;
    return operations;
}

}  // namespace detail

// Makes `Method` callable by name from stored calls. Returns true, for a static initialiser.
template <auto Method>
bool RegisterOperation(std::string name) {
    using Traits = detail::MemberTraits<decltype(Method)>;
    using C = typename Traits::Class;
    detail::Operations().push_back(BindableOperation{
        std::move(name), std::type_index(typeid(typename Traits::Signature)),
        [](Object& target) { return dynamic_cast<C*>(&target) != nullptr; },
        [](Object& target, void* const* args) {
            detail::InvokeWith<Method, C>(target, args, typename Traits::Params{},
                                          std::make_index_sequence<Traits::kArity>{});
        }});
    return true;
}

// The operation named `name` with this signature that `target` accepts; nullptr if none.
inline const BindableOperation* FindOperation(Object& target, std::string_view name,
                                              std::type_index signature) {
    for (const BindableOperation& op : detail::Operations()) {
        if (op.name == name && op.signature == signature && op.accepts(target)) return &op;
    }
    return nullptr;
}

// Scene objects can be switched on and off from any event.
inline const bool kSceneObjectOperations = RegisterOperation<&SceneObject::SetActive>("SetActive");

// One stored call of a bound event.
struct BoundCall {
    enum class Argument : int32_t { Event = 0, None = 1, Bool = 2, Int = 3, Float = 4, String = 5 };

    Ref<Object> target;
    std::string operation;
    Argument argument = Argument::Event;
    bool boolArgument = false;
    int32_t intArgument = 0;
    float floatArgument = 0;
    std::string stringArgument;

    void Fields(FieldVisitor& v) {
        Visit(v, "target", target);
        Visit(v, "operation", operation);
        Visit(v, "argument", argument);
        Visit(v, "boolArgument", boolArgument);
        Visit(v, "intArgument", intArgument);
        Visit(v, "floatArgument", floatArgument);
        Visit(v, "stringArgument", stringArgument);
    }

    template <class... Args>
    void Call(Args&... args) {
        Object* object = target.Target();
        if (!object) return;
        if (resolvedFor_ != object->Id() || resolvedArgument_ != argument) {
            resolved_ = Resolve<Args...>(*object);
            resolvedFor_ = object->Id();
            resolvedArgument_ = argument;
            warned_ = false;
        }
        if (!resolved_) {
            if (!warned_) {
                const auto* component = dynamic_cast<const Component*>(object);
                Log::Warning("BoundEvent: no operation '" + operation + "' on '" +
                             (component ? component->sceneObject().Name() : object->Name()) + "'");
                warned_ = true;
            }
            return;
        }
        switch (argument) {
            case Argument::Event: {
                std::array<void*, sizeof...(Args)> pointers{
                    const_cast<void*>(static_cast<const void*>(&args))...};
                resolved_->invoke(*object, pointers.data());
                break;
            }
            case Argument::None:
                resolved_->invoke(*object, nullptr);
                break;
            case Argument::Bool:
                CallWith(*object, &boolArgument);
                break;
            case Argument::Int:
                CallWith(*object, &intArgument);
                break;
            case Argument::Float:
                CallWith(*object, &floatArgument);
                break;
            case Argument::String:
                CallWith(*object, &stringArgument);
                break;
        }
    }

private:
    template <class... Args>
    const BindableOperation* Resolve(Object& object) const {
        switch (argument) {
            case Argument::Event:
                return FindOperation(object, operation, typeid(void(std::decay_t<Args>...)));
            case Argument::None:
                return FindOperation(object, operation, typeid(void()));
            case Argument::Bool:
                return FindOperation(object, operation, typeid(void(bool)));
            case Argument::Int:
                return FindOperation(object, operation, typeid(void(int32_t)));
            case Argument::Float:
                return FindOperation(object, operation, typeid(void(float)));
            case Argument::String:
                return FindOperation(object, operation, typeid(void(std::string)));
        }
        return nullptr;
    }
    void CallWith(Object& object, void* value) {
        void* const pointers[1] = {value};
        resolved_->invoke(object, pointers);
    }

    // Resolution cache; not a field.
    const BindableOperation* resolved_ = nullptr;
    ObjectId resolvedFor_;
    Argument resolvedArgument_ = Argument::Event;
    bool warned_ = false;
};

template <class... Args>
class BoundEvent {
public:
    using Token = typename Event<Args...>::Token;

    // --- wired by name (the designer's calls) --------------------------------------------
    BoundCall& AddCall(Ref<Object> target, std::string operation,
                       BoundCall::Argument argument = BoundCall::Argument::Event) {
        BoundCall& call = calls_.emplace_back();
        call.target = target;
        call.operation = std::move(operation);
        call.argument = argument;
        return call;
    }
    const std::vector<BoundCall>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

    // --- added in code -------------------------------------------------------------------
    template <class Owner = void>
    Token AddListener(std::function<void(Args...)> listener, const Owner* owner = nullptr) {
        return listeners_.Subscribe(std::move(listener), owner);
    }
    void RemoveListener(Token token) { listeners_.Unsubscribe(token); }
    // During an Invoke, the listeners it began with still run.
    void RemoveAllListeners() { listeners_.Clear(); }
    CallbackList<Args...>& Listeners() { return listeners_; }

    int ListenerCount() const {
        return static_cast<int>(calls_.size()) + listeners_.SubscriberCount();
    }

    // The stored calls in order, then the code listeners; each one that throws is logged and
    // the others still run. Allocates nothing once resolved.
    void Invoke(Args... args) {
        const size_t count = calls_.size();  // calls added meanwhile wait for the next one
        for (size_t i = 0; i < count && i < calls_.size(); ++i) {
            try {
                calls_[i].Call(args...);
            } catch (const std::exception& e) {
                ReportFailure(i, e.what());
            } catch (...) {
                ReportFailure(i, nullptr);
            }
        }
        listeners_.Raise(args...);
    }

    void Fields(FieldVisitor& v) { Visit(v, "calls", calls_); }

private:
    void ReportFailure(size_t i, const char* what) const {
        if (i >= calls_.size()) return LogHandlerFailure("BoundEvent call", {}, what);
        const BoundCall& call = calls_[i];
        const Object* target = call.target.Target();
        LogHandlerFailure("BoundEvent call '" + call.operation + "'",
                          target ? target->Describe() : std::string(), what);
    }

    std::vector<BoundCall> calls_;
    Event<Args...> listeners_{"BoundEvent listener"};
};

}  // namespace engine

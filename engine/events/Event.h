// Event<Args...>: a multicast event, class-wide (a static member) or per instance.
//
//   static inline engine::Event<float> OnHighScore;                  // in the owner class
//   OnHighScore.Subscribe<&SaveLoadManager::SaveHighScore>(this);     // when enabled
//   OnHighScore.Unsubscribe<&SaveLoadManager::SaveHighScore>(this);   // when disabled
//   OnHighScore.Raise(12.5f);
//
// A component subscribes through an engine::Subscriptions member instead, which unsubscribes
// by itself when the component is disabled or destroyed.
//
// A raise calls exactly the handlers subscribed when it began, in subscription order, even if
// handlers subscribe or unsubscribe meanwhile (Clear included). Unsubscribing takes the same
// handler (object and member function); subscribing twice and unsubscribing once leaves one.
// A handler that throws is logged with its owner and the others still run. Raising allocates
// nothing; a lambda subscribes through the returned token.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/events/CallbackList.h"

namespace engine {

template <class... Args>
class Event : public CallbackList<Args...> {
    using List = CallbackList<Args...>;

public:
    using Token = CallbackToken;

    Event() = default;
    explicit Event(std::string label) : List(std::move(label)) {}

    template <auto Method, class T>
    Token Subscribe(T* object) {
        return List::template Add<Method>(object);
    }
    template <auto Method, class T>
    void Unsubscribe(T* object) {
        List::template Remove<Method>(object);
    }
    // Any callable; unsubscribe with the token.
    template <class Owner = void>
    Token Subscribe(std::function<void(Args...)> fn, const Owner* owner = nullptr) {
        return List::Add(std::move(fn), owner);
    }
    void Unsubscribe(Token token) { List::Remove(token); }

    bool HasSubscribers() const { return !List::Empty(); }
    int SubscriberCount() const { return List::Count(); }
};

}  // namespace engine

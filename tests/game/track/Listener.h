// Test support: subscribes a callable to an event for the listener's lifetime.
#pragma once

#include <functional>
#include <utility>

#include "engine/events/Event.h"

namespace test {

template <class... A>
class Listener {
public:
    Listener(engine::Event<A...>& event, std::function<void(A...)> f)
        : event_(event), token_(event.Subscribe(std::move(f))) {}
    ~Listener() { event_.Unsubscribe(token_); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    engine::Event<A...>& event_;
    typename engine::Event<A...>::Token token_;
};

}  // namespace test

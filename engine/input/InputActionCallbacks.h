// InputActionCallbacks: the handlers of one phase of an action (started, performed, canceled).
//
//   action.performed.Add<&PlayerController::TurnLeft>(this);
//   action.performed.Remove<&PlayerController::StartPress>(this);   // same object + member
//   auto token = action.started.Add([](const engine::InputCallbackContext&) { ... });
//   action.started.Remove(token);
//
// The engine's callback list (engine/events/CallbackList.h), with one rule of its own: an added
// handler first hears the next input event, not the one being processed, so one press never
// reaches a handler that was subscribed in reaction to that same press, whatever order the
// actions are dispatched in. A removed handler is not called by any dispatch that begins after
// the removal. Adding a handler twice and removing it once leaves one (the most recent addition
// goes). A handler that throws is logged and the others still run. Member handlers may take the
// context by value or by const reference. Dispatching allocates nothing.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/events/CallbackList.h"
#include "engine/input/InputCallbackContext.h"

namespace engine {

class InputActionCallbacks : public CallbackList<const InputCallbackContext&> {
public:
    InputActionCallbacks() : CallbackList("Input callback") {}

    // Calls the handlers; used by InputAction. Outside an input event (a cancel on disable) the
    // dispatch is an event of its own.
    void Invoke(const InputCallbackContext& context) { RaiseAddedBefore(currentEvent_, context); }
    // The same, calling no further handler once `stop()` is true.
    template <class Stop>
    void InvokeUntil(const InputCallbackContext& context, Stop&& stop) {
        RaiseAddedBeforeUntil(currentEvent_, std::forward<Stop>(stop), context);
    }

    // InputSystem::Update brackets the processing of each queued event with these.
    static void BeginEvent() { currentEvent_ = NextStamp(); }
    static void EndEvent() { currentEvent_ = 0; }

private:
    static inline uint64_t currentEvent_ = 0;  // 0: no event is being processed
};

}  // namespace engine

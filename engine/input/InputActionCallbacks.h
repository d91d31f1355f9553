// InputActionCallbacks: the handlers of one phase of an action (started, performed, canceled).
//
//   action.performed.Add<&PlayerController::TurnLeft>(this);
//   action.performed.Remove<&PlayerController::StartPress>(this);   // same object + member
//   auto token = action.started.Add([](const engine::InputCallbackContext&) { ... });
//   action.started.Remove(token);
//
// Changes made by a callback are safe and affect only later dispatches:
// - a removed handler is not called by any dispatch that begins after the removal (the running
//   dispatch still calls the handlers present when it began);
// - an added handler first hears the next input event, not the one being processed, so one
//   press never reaches a handler that was subscribed in reaction to that same press, whatever
//   order the actions are dispatched in.
// Adding a handler twice and removing it once leaves one (the most recent addition goes).
// Member handlers may take the context by value or by const reference. Dispatching allocates
// nothing; storage grows only when more handlers are held than ever before.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/input/InputCallbackContext.h"

namespace engine {

class InputActionCallbacks {
public:
    using Function = std::function<void(const InputCallbackContext&)>;
    using Token = uint64_t;

    InputActionCallbacks() = default;
    InputActionCallbacks(const InputActionCallbacks&) = delete;
    InputActionCallbacks& operator=(const InputActionCallbacks&) = delete;

    template <auto Method, class T>
    void Add(T* object) {
        Insert(object, &MemberThunk<Method, T>, nullptr, 0);
    }
    // False if the handler was not there.
    template <auto Method, class T>
    bool Remove(T* object) {
        return Erase(object, &MemberThunk<Method, T>, 0);
    }
    // Any callable; remove it with the returned token.
    Token Add(Function fn);
    bool Remove(Token token);

    int Count() const;
    void Clear();

    // Calls the handlers; used by InputAction.
    void Invoke(const InputCallbackContext& context);

    // InputSystem::Update brackets the processing of each queued event with these.
    static void BeginEvent() { currentEvent_ = ++eventClock_; }
    static void EndEvent() { currentEvent_ = 0; }

private:
    using Thunk = void (*)(void*, const Function*, const InputCallbackContext&);
    static constexpr uint64_t kAlive = std::numeric_limits<uint64_t>::max();

    struct Entry {
        void* object;
        Thunk thunk;
        std::unique_ptr<Function> fn;  // its own allocation: stays put if the vector grows
        Token token;
        uint64_t addedInEvent;  // the event clock when added
        uint64_t removedAt;     // this list's clock at removal, or kAlive
    };

    template <auto Method, class T>
    static void MemberThunk(void* object, const Function*, const InputCallbackContext& context) {
        (static_cast<T*>(object)->*Method)(context);
    }
    static void FunctionThunk(void*, const Function* fn, const InputCallbackContext& context) {
        (*fn)(context);
    }

    void Insert(void* object, Thunk thunk, std::unique_ptr<Function> fn, Token token);
    bool Erase(void* object, Thunk thunk, Token token);
    void Compact();

    // Process-wide: numbers the input events, and dispatches outside Update (a cancel on
    // disable), so that a handler added during one is left out of it.
    static inline uint64_t eventClock_ = 0;
    static inline uint64_t currentEvent_ = 0;  // 0: no event is being processed

    std::vector<Entry> entries_;
    uint64_t clock_ = 0;
    Token lastToken_ = 0;
    int invoking_ = 0;
};

}  // namespace engine

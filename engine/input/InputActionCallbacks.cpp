/*
 * Stores the handlers of one action phase and calls them in the order they were added, while
 * letting a handler add or remove others during the call. Removal only stamps an entry; the erase
 * waits until no dispatch is running, nested ones included. One clock orders removals against
 * dispatches, the other tells which event an entry was added in.
 */
#include "engine/input/InputActionCallbacks.h"

#include <algorithm>

namespace engine {

InputActionCallbacks::Token InputActionCallbacks::Add(Function fn) {
    const Token token = ++lastToken_;
    Insert(nullptr, &FunctionThunk, std::make_unique<Function>(std::move(fn)), token);
    return token;
}

bool InputActionCallbacks::Remove(Token token) {
    return token != 0 && Erase(nullptr, &FunctionThunk, token);
}

int InputActionCallbacks::Count() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const Entry& e) { return e.removedAt == kAlive; }));
}

void InputActionCallbacks::Clear() {
    for (Entry& e : entries_) {
        if (e.removedAt == kAlive) e.removedAt = ++clock_;
    }
    if (invoking_ == 0) Compact();
}

void InputActionCallbacks::Invoke(const InputCallbackContext& context) {
    if (entries_.empty()) return;
    const uint64_t event = currentEvent_ != 0 ? currentEvent_ : ++eventClock_;
    const uint64_t began = ++clock_;
    ++invoking_;
    // Removed entries stay until the outermost dispatch ends, so indices and function objects
    // remain valid throughout; entries added meanwhile sit beyond `count`.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        const Entry& e = entries_[i];
        // If this dispatch is event 6, a handler added during it is stamped 6, fails 6 < 6 and is
        // first called in event 7. A handler removed during this dispatch has a stamp above
        // `began`, so this dispatch still calls it.
        if (e.addedInEvent < event && e.removedAt > began) {
            void* object = e.object;
            const Thunk thunk = e.thunk;
            // Stays valid if the vector moves, because the function object has its own heap
            // allocation.
            const Function* fn = e.fn.get();
            thunk(object, fn, context);  // may add entries and move the vector
        }
    }
    if (--invoking_ == 0) Compact();
}

void InputActionCallbacks::Insert(void* object, Thunk thunk, std::unique_ptr<Function> fn,
                                  Token token) {
    entries_.push_back({object, thunk, std::move(fn), token, eventClock_, kAlive});
}

bool InputActionCallbacks::Erase(void* object, Thunk thunk, Token token) {
    // Backwards, so that the most recent of several equal additions goes.
    for (size_t i = entries_.size(); i-- > 0;) {
        Entry& e = entries_[i];
        if (e.removedAt == kAlive && e.object == object && e.thunk == thunk && e.token == token) {
            e.removedAt = ++clock_;
            if (invoking_ == 0) Compact();
            return true;
        }
    }
    return false;
}

void InputActionCallbacks::Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.removedAt != kAlive; });
}

}  // namespace engine

// ForkRegistry: the state of this process's worker threads (the file writer's, the analytics
// appender's), for fork. Each registered state's mutex is held across fork, so the child never
// sees it mid-change, and the child's copy is reset (its parent's thread is not there).
//
//   ForkRegistry::Add(&state, state.mutex, [](void* s) { static_cast<State*>(s)->Reset(); });
//   ForkRegistry::Remove(&state);   // before the state goes
#pragma once

#include <mutex>

namespace engine {

class ForkRegistry {
public:
    // `resetInChild` runs in the child with the mutex held, before it is unlocked.
    static void Add(void* state, std::mutex& mutex, void (*resetInChild)(void* state));
    static void Remove(void* state);
};

}  // namespace engine

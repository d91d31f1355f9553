/*
 * Installs fork handlers that lock the registry and then the registered mutexes, and unlock them
 * again on both sides of the fork.
 */
#include "engine/backend/posix/ForkRegistry.h"

#include <pthread.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {

struct Entry {
    void* state;
    std::mutex* mutex;
    void (*resetInChild)(void*);
};

std::mutex& RegistryMutex() {
    static std::mutex mutex;
    return mutex;
}
std::vector<Entry>& Registry() {
    static std::vector<Entry> entries;
    return entries;
}

void BeforeFork() {
    // Locked first and held across the fork, so the list cannot change between locking and
    // unlocking. Code that holds a registered mutex must therefore not call Add or Remove: it
    // could deadlock with a fork.
    RegistryMutex().lock();
    for (const Entry& e : Registry())
        e.mutex->lock();
}
void AfterForkInParent() {
    for (const Entry& e : Registry())
        e.mutex->unlock();
    RegistryMutex().unlock();
}
void AfterForkInChild() {
    for (const Entry& e : Registry()) {
        e.resetInChild(e.state);
        e.mutex->unlock();
    }
    RegistryMutex().unlock();
}

}  // namespace

void ForkRegistry::Add(void* state, std::mutex& mutex, void (*resetInChild)(void*)) {
    // Handlers cannot be taken back, and a second set would lock the same mutexes twice.
    static std::once_flag handlers;
    std::call_once(handlers,
                   [] { pthread_atfork(&BeforeFork, &AfterForkInParent, &AfterForkInChild); });
    std::lock_guard registry(RegistryMutex());
    Registry().push_back({state, &mutex, resetInChild});
}

// Once this returns, no later fork touches the state, so its owner may free it.
void ForkRegistry::Remove(void* state) {
    std::lock_guard registry(RegistryMutex());
    auto& entries = Registry();
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [state](const Entry& e) { return e.state == state; }),
                  entries.end());
}

}  // namespace engine

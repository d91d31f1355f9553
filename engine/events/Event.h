// Event<Args...>: a multicast event, class-wide (a static member) or per instance.
//
//   static inline engine::Event<float> OnHighScore;                  // in the owner class
//   OnHighScore.Subscribe<&SaveLoadManager::SaveHighScore>(this);     // when enabled
//   OnHighScore.Unsubscribe<&SaveLoadManager::SaveHighScore>(this);   // when disabled
//   OnHighScore.Raise(12.5f);
//
// A raise calls exactly the handlers subscribed when it began, in subscription order, even if
// handlers subscribe or unsubscribe meanwhile. Unsubscribing takes the same handler (object and
// member function); subscribing twice and unsubscribing once leaves one. Raising allocates
// nothing; a free function or a lambda can subscribe through the returned token.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Token = uint64_t;

    template <auto Method, class T>
    void Subscribe(T* object) {
        Add(object, &Thunk<Method, T>, nullptr);
    }
    template <auto Method, class T>
    void Unsubscribe(T* object) {
        Remove(object, &Thunk<Method, T>);
    }
    template <auto Function>
    void Subscribe() {
        Add(nullptr, &FreeThunk<Function>, nullptr);
    }
    template <auto Function>
    void Unsubscribe() {
        Remove(nullptr, &FreeThunk<Function>);
    }
    // Any callable; unsubscribe with the token.
    Token Subscribe(std::function<void(Args...)> fn) {
        auto holder = std::make_shared<std::function<void(Args...)>>(std::move(fn));
        const Token token = ++lastToken_;
        Add(reinterpret_cast<void*>(static_cast<uintptr_t>(token)), &CallableThunk,
            std::move(holder));
        return token;
    }
    void Unsubscribe(Token token) {
        Remove(reinterpret_cast<void*>(static_cast<uintptr_t>(token)), &CallableThunk);
    }

    bool HasSubscribers() const {
        for (const Entry& e : entries_) {
            if (e.removedAt == kAlive) return true;
        }
        return false;
    }
    int SubscriberCount() const {
        int n = 0;
        for (const Entry& e : entries_)
            n += e.removedAt == kAlive ? 1 : 0;
        return n;
    }
    void Clear() {
        for (Entry& e : entries_) {
            if (e.removedAt == kAlive) e.removedAt = ++clock_;
        }
        Compact();
    }

    // Calls every handler subscribed at this moment, in order; nested raises are fine.
    void Raise(Args... args) {
        if (entries_.empty()) return;
        const uint64_t began = ++clock_;
        ++raising_;
        const size_t count = entries_.size();  // later subscribers were not there when it began
        for (size_t i = 0; i < count; ++i) {
            const Entry& e = entries_[i];
            if (e.addedAt < began && e.removedAt > began) {
                // Copy first: a handler may subscribe and move the entries.
                void* object = e.object;
                ThunkFn thunk = e.thunk;
                const std::function<void(Args...)>* callable = e.callable.get();
                std::shared_ptr<std::function<void(Args...)>> keep;
                if (callable) keep = entries_[i].callable;
                thunk(object, callable, args...);
            }
        }
        if (--raising_ == 0) Compact();
    }

private:
    using ThunkFn = void (*)(void*, const std::function<void(Args...)>*, Args...);
    static constexpr uint64_t kAlive = std::numeric_limits<uint64_t>::max();

    struct Entry {
        void* object;
        ThunkFn thunk;
        std::shared_ptr<std::function<void(Args...)>> callable;
        uint64_t addedAt;
        uint64_t removedAt;
    };

    template <auto Method, class T>
    static void Thunk(void* object, const std::function<void(Args...)>*, Args... args) {
        (static_cast<T*>(object)->*Method)(args...);
    }
    template <auto Function>
    static void FreeThunk(void*, const std::function<void(Args...)>*, Args... args) {
        Function(args...);
    }
    static void CallableThunk(void*, const std::function<void(Args...)>* fn, Args... args) {
        (*fn)(args...);
    }

    void Add(void* object, ThunkFn thunk, std::shared_ptr<std::function<void(Args...)>> callable) {
        entries_.push_back({object, thunk, std::move(callable), ++clock_, kAlive});
    }
    void Remove(void* object, ThunkFn thunk) {
        // The most recent matching subscription goes, as with a delegate's removal.
        for (size_t i = entries_.size(); i-- > 0;) {
            Entry& e = entries_[i];
            if (e.object == object && e.thunk == thunk && e.removedAt == kAlive) {
                e.removedAt = ++clock_;
                break;
            }
        }
        if (raising_ == 0) Compact();
    }
    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return e.removedAt != kAlive; });
    }

    std::vector<Entry> entries_;
    uint64_t clock_ = 0;
    uint64_t lastToken_ = 0;
    int raising_ = 0;
};

}  // namespace engine

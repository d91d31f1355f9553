// CallbackList<Args...>: the one multicast list behind Event, BoundEvent's code listeners and
// the input actions' callbacks.
//
//   engine::CallbackList<int> list;
//   list.Add<&Score::OnPoints>(this);          // object + member function
//   auto token = list.Add([](int) { ... });    // any callable, removed by its token
//   list.Raise(5);
//   list.Remove<&Score::OnPoints>(this);       // the most recent matching addition goes
//
// A raise calls exactly the handlers present when it began, in the order they were added:
// handlers added meanwhile wait for the next raise, handlers removed meanwhile (Remove, Clear)
// are still called by the raise that is running, and leave the list when the outermost raise
// ends. Each handler is contained: an exception it throws is caught, logged with the handler's
// owner, and the remaining handlers still run. Raising allocates nothing.
//
// Every list has an id that stays unique after the list is gone (ListId / Find), so that a
// subscription held elsewhere can remove itself safely whichever of the two dies first.
// Main thread only.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/events/HandlerOwner.h"

namespace engine {

using CallbackToken = uint64_t;

// What every callback list shares, whatever its arguments: its id and removal by token.
class CallbackListBase {
public:
    struct Id {
        uint32_t slot = UINT32_MAX;
        uint32_t generation = 0;
    };

    CallbackListBase(const CallbackListBase&) = delete;
    CallbackListBase& operator=(const CallbackListBase&) = delete;

    Id ListId() const { return id_; }
    // The live list with this id, or nullptr once it has been destroyed.
    static CallbackListBase* Find(Id id);
    virtual bool Remove(CallbackToken token) = 0;

    // The ordering clock of additions, removals and raises (shared, so input events can
    // order themselves against every list).
    static uint64_t NextStamp() { return ++clock_; }

protected:
    CallbackListBase();
    virtual ~CallbackListBase();

private:
    static inline uint64_t clock_ = 0;
    Id id_;
};

template <class... Args>
class CallbackList : public CallbackListBase {
public:
    using Token = CallbackToken;
    using Function = std::function<void(Args...)>;

    // `label` starts the failure log line ("Event handler failed in Foo on 'Bar': ...").
    CallbackList() : label_("Event handler") {}
    explicit CallbackList(std::string label) : label_(std::move(label)) {}
    ~CallbackList() override = default;

    void SetLabel(std::string label) { label_ = std::move(label); }

    template <auto Method, class T>
    Token Add(T* object) {
        return Insert(object, &MemberThunk<Method, T>, &DescribeOwner<T>, nullptr);
    }
    // False if the handler was not there.
    template <auto Method, class T>
    bool Remove(T* object) {
        return Erase([&](const Entry& e) {
            return e.object == object && e.thunk == &MemberThunk<Method, T>;
        });
    }
    // Any callable. `owner`, if given, is named when it fails; it must outlive the handler.
    template <class Owner = void>
    Token Add(Function fn, const Owner* owner = nullptr) {
        return Insert(const_cast<void*>(static_cast<const void*>(owner)), &FunctionThunk,
                      owner ? &DescribeOwner<Owner> : nullptr,
                      std::make_unique<Function>(std::move(fn)));
    }
    bool Remove(Token token) override {
        return token != 0 && Erase([&](const Entry& e) { return e.token == token; });
    }

    int Count() const {
        int n = 0;
        for (const Entry& e : entries_)
            n += e.removedAt == kAlive ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }
    // Removes every handler; a running raise still calls those it began with.
    void Clear() {
        for (Entry& e : entries_) {
            if (e.removedAt == kAlive) e.removedAt = NextStamp();
        }
        Compact();
    }

    void Raise(Args... args) { RaiseAddedBefore(0, args...); }

    // A raise that leaves out handlers added at or after `addedBefore` (0: at or after the
    // raise's own start). Input uses it so that a handler added during one input event first
    // hears the next event.
    void RaiseAddedBefore(uint64_t addedBefore, Args... args) {
        RaiseAddedBeforeUntil(
            addedBefore, [] { return false; }, args...);
    }

    // The same, calling no further handler once `stop()` returns true (checked after each
    // one): an input action that a handler disabled stops reporting the phase it undid.
    template <class Stop>
    void RaiseAddedBeforeUntil(uint64_t addedBefore, Stop&& stop, Args... args) {
        if (entries_.empty()) return;
        const uint64_t began = NextStamp();
        if (addedBefore == 0) addedBefore = began;
        const RaiseScope scope(*this);
        // Removed entries stay until the outermost raise ends, so indices and function objects
        // remain valid throughout; entries added meanwhile sit beyond `count`.
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            const Entry& e = entries_[i];
            if (e.addedAt >= addedBefore || e.removedAt <= began) continue;
            void* const object = e.object;  // copied: a handler may add and move the entries
            const Thunk thunk = e.thunk;
            const Function* const fn = e.fn.get();
            try {
                thunk(object, fn, args...);
            } catch (const std::exception& ex) {
                ReportFailure(entries_[i], ex.what());
            } catch (...) {
                ReportFailure(entries_[i], nullptr);
            }
            if (stop()) return;
        }
    }

private:
    using Thunk = void (*)(void*, const Function*, Args...);
    static constexpr uint64_t kAlive = std::numeric_limits<uint64_t>::max();

    struct Entry {
        void* object;  // the member handler's object, or a callable's owner (for the log)
        Thunk thunk;
        DescribeFn describe;           // names the owner in the failure log; may be null
        std::unique_ptr<Function> fn;  // its own allocation: stays put if the vector grows
        Token token;
        uint64_t addedAt;
        uint64_t removedAt;  // kAlive while present
    };

    // Marks the list as raising for as long as it lives, whatever leaves the raise.
    struct RaiseScope {
        explicit RaiseScope(CallbackList& list) : list(list) { ++list.raising_; }
        ~RaiseScope() {
            if (--list.raising_ == 0) list.Compact();
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;
        CallbackList& list;
    };

    template <auto Method, class T>
    static void MemberThunk(void* object, const Function*, Args... args) {
        (static_cast<T*>(object)->*Method)(args...);
    }
    static void FunctionThunk(void*, const Function* fn, Args... args) { (*fn)(args...); }

    Token Insert(void* object, Thunk thunk, DescribeFn describe, std::unique_ptr<Function> fn) {
        const Token token = ++lastToken_;
        entries_.push_back({object, thunk, describe, std::move(fn), token, NextStamp(), kAlive});
        return token;
    }
    template <class Match>
    bool Erase(Match&& match) {
        for (size_t i = entries_.size(); i-- > 0;) {
            Entry& e = entries_[i];
            if (e.removedAt == kAlive && match(e)) {
                e.removedAt = NextStamp();
                Compact();
                return true;
            }
        }
        return false;
    }
    void Compact() {
        if (raising_ > 0) return;  // the outermost raise compacts when it ends
        std::erase_if(entries_, [](const Entry& e) { return e.removedAt != kAlive; });
    }
    void ReportFailure(const Entry& e, const char* what) const {
        LogHandlerFailure(label_, e.describe ? e.describe(e.object) : std::string(), what);
    }

    std::vector<Entry> entries_;
    std::string label_;
    Token lastToken_ = 0;
    int raising_ = 0;
};

}  // namespace engine

// Routines: timed, resumable work written as C++20 coroutines and owned by a component.
//
//   engine::Routine Blink() {
//       for (int i = 0; i < 3; ++i) {
//           light->SetEnabled(!light->enabled());
//           co_await engine::Seconds{0.5f};      // scaled time; RealSeconds ignores the scale
//       }
//       co_await engine::NextFrame{};
//       co_await engine::EndOfFrame{};
//       co_await otherHandle;                    // until another routine ends
//   }
//   RoutineHandle h = StartRoutine(Blink());      // the first step runs inside this call
//   StopRoutine(h);                               // stopping an ended routine does nothing
//
// A routine never outlives its owner: deactivating or destroying the owner's object stops it.
#pragma once

#include <coroutine>
#include <cstdint>
#include <utility>

#include "engine/routines/RoutineFrames.h"

namespace engine {

class Scheduler;

struct NextFrame {};
struct EndOfFrame {};
struct Seconds {
    float seconds;
};
struct RealSeconds {
    float seconds;
};

// Names one started routine; empty by default. Copies name the same routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool Empty() const { return scheduler_ == nullptr; }
    // True while the routine has neither ended nor been stopped.
    bool Running() const;
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

private:
    friend class Scheduler;
    RoutineHandle(Scheduler* s, uint32_t slot, uint32_t generation)
        : scheduler_(s), slot_(slot), generation_(generation) {}
    Scheduler* scheduler_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

class Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        uint32_t slot = 0;

        static void* operator new(std::size_t bytes) { return RoutineFrames::Allocate(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept {
            RoutineFrames::Free(frame, bytes);
        }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        auto await_transform(NextFrame) noexcept;
        auto await_transform(EndOfFrame) noexcept;
        auto await_transform(Seconds s) noexcept;
        auto await_transform(RealSeconds s) noexcept;
        auto await_transform(RoutineHandle h) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine frame to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace detail {
enum class WaitKind : uint8_t { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Routine };

struct WaitAwaiter {
    Scheduler* scheduler;
    uint32_t slot;
    WaitKind kind;
    float seconds = 0;
    RoutineHandle target{};
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<>) const noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

inline auto Routine::promise_type::await_transform(NextFrame) noexcept {
    return detail::WaitAwaiter{scheduler, slot, detail::WaitKind::NextFrame};
}
inline auto Routine::promise_type::await_transform(EndOfFrame) noexcept {
    return detail::WaitAwaiter{scheduler, slot, detail::WaitKind::EndOfFrame};
}
inline auto Routine::promise_type::await_transform(Seconds s) noexcept {
    return detail::WaitAwaiter{scheduler, slot, detail::WaitKind::Seconds, s.seconds};
}
inline auto Routine::promise_type::await_transform(RealSeconds s) noexcept {
    return detail::WaitAwaiter{scheduler, slot, detail::WaitKind::RealSeconds, s.seconds};
}
inline auto Routine::promise_type::await_transform(RoutineHandle h) noexcept {
    return detail::WaitAwaiter{scheduler, slot, detail::WaitKind::Routine, 0, h};
}

}  // namespace engine

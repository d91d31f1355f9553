// AsyncResult<T>: a value that a worker thread produces and the main thread picks up. The
// worker calls Complete once; the main thread polls Take (once per frame, say), which hands the
// value over exactly once. Both hold the result through a shared_ptr, so whichever side
// finishes last frees it: a component that is destroyed before the worker is done simply never
// takes the value, and nothing is written into freed memory.
//
//   auto result = std::make_shared<engine::AsyncResult<int>>();
//   std::thread([result] { result->Complete(42); }).detach();
//   ...
//   if (auto value = result->Take()) Use(*value);        // on the main thread
#pragma once

#include <mutex>
#include <optional>

namespace engine {

template <class T>
class AsyncResult {
public:
    // Any thread. Later calls are ignored: the first value is the result.
    void Complete(T value) {
        std::lock_guard lock(mutex_);
        if (completed_) return;
        completed_ = true;
        value_ = std::move(value);
    }
    // The value, the first time it is asked for after Complete; nullopt otherwise.
    std::optional<T> Take() {
        std::lock_guard lock(mutex_);
        std::optional<T> taken = std::move(value_);
        value_.reset();
        return taken;
    }
    bool IsCompleted() const {
        std::lock_guard lock(mutex_);
        return completed_;
    }

private:
    mutable std::mutex mutex_;
    bool completed_ = false;
    std::optional<T> value_;
};

}  // namespace engine

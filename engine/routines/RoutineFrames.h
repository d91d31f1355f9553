// RoutineFrames: where routines' coroutine frames live. A frame freed when its routine ends is
// kept on a free list of its size class and handed to the next routine of that size, so a game
// that starts the same routines again and again (an effect per coin, a burst per hit) stops
// allocating once each has run once. Large frames go to the heap. Main thread only, as routines
// are; under AddressSanitizer every frame goes to the heap so use-after-free stays visible.
//
//   struct promise_type {
//       static void* operator new(std::size_t n) { return RoutineFrames::Allocate(n); }
//       static void operator delete(void* p, std::size_t n) { RoutineFrames::Free(p, n); }
//   };
#pragma once

#include <cstddef>

namespace engine {

class RoutineFrames {
public:
    static void* Allocate(std::size_t bytes);
    static void Free(void* frame, std::size_t bytes) noexcept;
    // Frames waiting on the free lists (for tests).
    static std::size_t Kept();
};

}  // namespace engine

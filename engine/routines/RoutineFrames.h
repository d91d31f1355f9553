// RoutineFrames: where routines' coroutine frames live: recycled blocks, so a game that starts
// the same routines again and again (an effect per coin, a burst per hit) stops allocating once
// each has run once.
//
//   struct promise_type {
//       static void* operator new(std::size_t n) { return RoutineFrames::Allocate(n); }
//       static void operator delete(void* p, std::size_t n) { RoutineFrames::Free(p, n); }
//   };
#pragma once

#include "engine/core/RecycledBlocks.h"

namespace engine {

using RoutineFrames = RecycledBlocks;

}  // namespace engine

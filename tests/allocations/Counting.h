// Test support: the heap counter of this program (bench/AllocationCounter.h, compiled into
// Counting.cpp alone, since it defines the allocator's entry points).
#pragma once

namespace test {

// Allocations made by the calling thread so far.
long long ThisThreadAllocations();
// Called with the caller's address on every allocation of any thread; null for none.
void SetAllocationHook(void (*hook)(const void* caller));

}  // namespace test

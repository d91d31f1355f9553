/*
 * Both calls go straight to the bench counter, so each hook set replaces the last.
 */
#include "tests/allocations/Counting.h"

#include "bench/AllocationCounter.h"

namespace test {

long long ThisThreadAllocations() {
    return bench::ThisThreadAllocationCount();
}

void SetAllocationHook(void (*hook)(const void* caller)) {
    bench::g_onAllocation = hook;
}

}  // namespace test

// Test support: with SKIDWAY_TRACE_ALLOCATIONS set, every allocation of the calling thread while
// a trace it made is alive prints its stack to stderr (symbolise with addr2line), to find what a
// failing allocation test counted.
#pragma once

#include <execinfo.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/allocations/Counting.h"

namespace test {

class AllocationTrace {
public:
    AllocationTrace() {
        if (!std::getenv("SKIDWAY_TRACE_ALLOCATIONS")) return;
        t_tracing = true;
        SetAllocationHook(&Print);
    }
    ~AllocationTrace() {
        SetAllocationHook(nullptr);
        t_tracing = false;
    }
    AllocationTrace(const AllocationTrace&) = delete;
    AllocationTrace& operator=(const AllocationTrace&) = delete;

private:
    static inline thread_local bool t_inside = false;
    static inline thread_local bool t_tracing = false;  // the thread that made the trace
    static void Print(const void*) {
        if (t_inside || !t_tracing) return;
        t_inside = true;
        void* stack[24];
        const int n = backtrace(stack, 24);
        backtrace_symbols_fd(stack, n, 2);
        static constexpr char kEnd[] = "--\n";
        [[maybe_unused]] auto written = write(2, kEnd, sizeof kEnd - 1);
        t_inside = false;
    }
};

}  // namespace test

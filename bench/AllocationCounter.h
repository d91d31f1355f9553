// Counts heap allocations in a benchmark program: include this header in exactly one .cpp of
// the program; it replaces the global operator new (plain and aligned). Read
// AllocationCount() around the code being measured.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long long> g_allocations{0};
inline long long AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

inline void* CountedAlloc(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

inline void* CountedAlignedAlloc(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto alignment = static_cast<std::size_t>(align);
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    if (void* p = std::aligned_alloc(alignment, rounded ? rounded : alignment)) return p;
    throw std::bad_alloc();
}
}  // namespace bench

// The replacements pair malloc with free themselves; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    return bench::CountedAlloc(size);
}
void* operator new[](std::size_t size) {
    return bench::CountedAlloc(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return bench::CountedAlignedAlloc(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return bench::CountedAlignedAlloc(size, a);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

// Counts heap allocations in a benchmark program: include this header in exactly one .cpp of
// the program. It replaces the C allocator's entry points (malloc, calloc, realloc,
// aligned_alloc, posix_memalign, memalign, valloc, pvalloc) and every form of the global
// operator new (plain, array, aligned, nothrow), so an allocation made by the program, the
// standard library or a system library is counted exactly once. Read AllocationCount() around
// the code being measured; ThreadAllocationCount() counts the calling thread's alone (a frame's
// own allocations, apart from those of the background writer running meanwhile).
#pragma once

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

#if !defined(__GLIBC__)
#error "the allocation counter forwards to glibc's allocator"
#endif

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
}

namespace bench {
inline std::atomic<long long> g_allocations{0};
inline thread_local long long t_allocations = 0;  // constant-initialised: no allocation
inline long long AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}
inline long long ThreadAllocationCount() {
    return t_allocations;
}
inline void Count() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    ++t_allocations;
}

inline void* AlignedAlloc(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size ? size : 1);
}

inline void* NewOrThrow(std::size_t size, std::size_t alignment = 0) {
    Count();
    void* p =
        alignment ? __libc_memalign(alignment, size ? size : 1) : __libc_malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace bench

// --- the C allocator ------------------------------------------------------------------------
extern "C" {
void* malloc(std::size_t size) noexcept {
    bench::Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) noexcept {
    bench::Count();
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) noexcept {
    bench::Count();
    return __libc_realloc(p, size);
}
void free(void* p) noexcept {
    __libc_free(p);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    return bench::AlignedAlloc(alignment, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    return bench::AlignedAlloc(alignment, size);
}
void* valloc(std::size_t size) noexcept {
    return bench::AlignedAlloc(4096, size);
}
void* pvalloc(std::size_t size) noexcept {
    return bench::AlignedAlloc(4096, (size + 4095) / 4096 * 4096);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* p = bench::AlignedAlloc(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}

// --- operator new ---------------------------------------------------------------------------
// The replacements pair their allocator with free themselves; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    return bench::NewOrThrow(size);
}
void* operator new[](std::size_t size) {
    return bench::NewOrThrow(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return bench::NewOrThrow(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return bench::NewOrThrow(size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    bench::Count();
    return __libc_malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    bench::Count();
    return __libc_malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return bench::AlignedAlloc(static_cast<std::size_t>(a), size);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return bench::AlignedAlloc(static_cast<std::size_t>(a), size);
}
void operator delete(void* p) noexcept {
    __libc_free(p);
}
void operator delete[](void* p) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    __libc_free(p);
}

// Counts heap allocations in a benchmark program: include this header in exactly one .cpp of
// the program. It replaces the C allocator's entry points (malloc, calloc, realloc,
// aligned_alloc, posix_memalign, memalign, valloc, pvalloc) and every form of the global
// operator new (plain, array, aligned, nothrow), so an allocation made by the program, the
// standard library or a system library is counted exactly once. Read AllocationCount() around
// the code being measured; ThisThreadAllocationCount() counts the calling thread's alone (a
// frame's own allocations, apart from what a background thread allocates meanwhile).
// After MarkDriverCode(), DriverAllocationCount() counts the calling thread's allocations made
// from inside the GL driver's libraries (by the caller's return address), so a frame's own
// allocations are told apart from the driver's. The split leans towards the program: an
// allocation the driver makes through the C or C++ library counts as the program's.
// g_onAllocation, when set, is called with the caller's address on every allocation (the
// preloaded counter of the real program walks the stack there).
#pragma once

#include <link.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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
inline constinit thread_local long long t_allocations = 0;  // trivial: no TLS initialiser runs
inline long long AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}
inline long long ThisThreadAllocationCount() {
    return t_allocations;
}

// The driver's code, as address ranges; fixed storage, since it is read inside the allocator.
struct CodeRange {
    std::uintptr_t begin = 0, end = 0;
};
inline CodeRange g_driverCode[64];
inline std::atomic<int> g_driverRanges{0};
inline constinit thread_local long long t_driverAllocations = 0;

inline bool InDriverCode(const void* address) {
    const auto a = reinterpret_cast<std::uintptr_t>(address);
    const int n = g_driverRanges.load(std::memory_order_acquire);
    for (int i = 0; i < n; ++i) {
        if (a >= g_driverCode[i].begin && a < g_driverCode[i].end) return true;
    }
    return false;
}

// Records the code of every loaded GL driver library (the GL dispatch, Mesa, LLVM and the X
// client libraries it presents through). Call it once the GL context exists.
inline void MarkDriverCode() {
    static constexpr const char* kDriver[] = {"libGL",   "libEGL",       "libglapi",  "_dri.so",
                                              "gallium", "libLLVM",      "libdrm",    "libxcb",
                                              "libX11",  "libxshmfence", "libwayland"};
    int n = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* count) {
            int& ranges = *static_cast<int*>(count);
            const char* name = info->dlpi_name ? info->dlpi_name : "";
            bool driver = false;
            for (const char* part : kDriver)
                driver = driver || std::strstr(name, part) != nullptr;
            if (!driver) return 0;
            for (int i = 0; i < info->dlpi_phnum && ranges < 64; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                if (ph.p_type != PT_LOAD || !(ph.p_flags & PF_X)) continue;
                const std::uintptr_t begin = info->dlpi_addr + ph.p_vaddr;
                g_driverCode[ranges++] = {begin, begin + ph.p_memsz};
            }
            return 0;
        },
        &n);
    g_driverRanges.store(n, std::memory_order_release);
}

inline long long DriverAllocationCount() {
    return t_driverAllocations;
}

inline void (*g_onAllocation)(const void* caller) = nullptr;

inline void Count(const void* caller) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    ++t_allocations;
    if (InDriverCode(caller)) ++t_driverAllocations;
    if (g_onAllocation) g_onAllocation(caller);
}

inline void* AlignedAlloc(const void* caller, std::size_t alignment, std::size_t size) {
    Count(caller);
    return __libc_memalign(alignment, size ? size : 1);
}

inline void* NewOrThrow(const void* caller, std::size_t size, std::size_t alignment = 0) {
    Count(caller);
    void* p =
        alignment ? __libc_memalign(alignment, size ? size : 1) : __libc_malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace bench

// --- the C allocator ------------------------------------------------------------------------
extern "C" {
void* malloc(std::size_t size) noexcept {
    bench::Count(__builtin_return_address(0));
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) noexcept {
    bench::Count(__builtin_return_address(0));
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) noexcept {
    bench::Count(__builtin_return_address(0));
    return __libc_realloc(p, size);
}
void free(void* p) noexcept {
    __libc_free(p);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    return bench::AlignedAlloc(__builtin_return_address(0), alignment, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    return bench::AlignedAlloc(__builtin_return_address(0), alignment, size);
}
void* valloc(std::size_t size) noexcept {
    return bench::AlignedAlloc(__builtin_return_address(0), 4096, size);
}
void* pvalloc(std::size_t size) noexcept {
    return bench::AlignedAlloc(__builtin_return_address(0), 4096, (size + 4095) / 4096 * 4096);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* p = bench::AlignedAlloc(__builtin_return_address(0), alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}

// --- operator new ---------------------------------------------------------------------------
// The replacements pair their allocator with free themselves; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    return bench::NewOrThrow(__builtin_return_address(0), size);
}
void* operator new[](std::size_t size) {
    return bench::NewOrThrow(__builtin_return_address(0), size);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return bench::NewOrThrow(__builtin_return_address(0), size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return bench::NewOrThrow(__builtin_return_address(0), size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    bench::Count(__builtin_return_address(0));
    return __libc_malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    bench::Count(__builtin_return_address(0));
    return __libc_malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return bench::AlignedAlloc(__builtin_return_address(0), static_cast<std::size_t>(a), size);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return bench::AlignedAlloc(__builtin_return_address(0), static_cast<std::size_t>(a), size);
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

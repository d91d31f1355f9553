// RecycledBlocks: memory that is handed back for reuse rather than to the heap. A freed block is
// kept on a free list of its size class (64-byte steps up to 8 KiB) and given to the next
// request of that class, so what comes and goes again and again (routine frames, the objects and
// components of track sections, their child and component lists) stops allocating once the
// largest set has existed once. A class that runs dry takes a slab of as many blocks as it has
// made so far, so the heap is reached a few times per class, all but never after start-up.
// Larger blocks go to the heap. Main thread only, like the object
// table; under AddressSanitizer every block goes to the heap so use-after-free stays visible.
//
//   void* p = engine::RecycledBlocks::Allocate(200);
//   engine::RecycledBlocks::Free(p, 200);               // the size it was asked for
//   std::vector<int, engine::RecycledAllocator<int>> v;  // a vector whose buffers are kept
#pragma once

#include <cstddef>

namespace engine {

class RecycledBlocks {
public:
    static void* Allocate(std::size_t bytes);
    static void Free(void* block, std::size_t bytes) noexcept;
    // Tops the classes in use up with free blocks (as many as they made, twice that for the
    // large ones, and a first slab for every small one): called once a scene is
    // loaded, so the first runs' peaks (more sections, effects and particles at once than the
    // load made) are served from blocks at hand rather than by slabs taken in a frame.
    static void KeepSpare();
    // Blocks waiting on the free lists (for tests).
    static std::size_t Kept();
};

template <class T>
struct RecycledAllocator {
    using value_type = T;
    RecycledAllocator() = default;
    template <class U>
    RecycledAllocator(const RecycledAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(RecycledBlocks::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { RecycledBlocks::Free(p, n * sizeof(T)); }
    template <class U>
    friend bool operator==(const RecycledAllocator&, const RecycledAllocator<U>&) {
        return true;
    }
};

}  // namespace engine

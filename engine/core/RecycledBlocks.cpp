#include "engine/core/RecycledBlocks.h"

#include <algorithm>
#include <array>
#include <new>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 128;  // blocks up to 8 KiB are kept (a trail, a particle pool)

// The link lives inside the freed block itself, so keeping a block allocates nothing.
struct FreeBlock {
    FreeBlock* next;
};

struct FreeLists {
    std::array<FreeBlock*, kClasses> heads{};
    std::array<std::size_t, kClasses> made{};  // blocks carved so far, per class
    std::size_t kept = 0;
    void* slabs = nullptr;  // each slab's first block points to the one before
};

// A class that runs dry gets a slab of as many blocks as it has made so far (at least a few):
// what the first sections of a run needed is at hand for the next ones, so the frames after
// start-up stop reaching the heap, and the heap is asked only a few times per class.
constexpr std::size_t kFirstSlab = 8, kLargestSlab = 4096;
constexpr std::size_t kSmallClass = 1024;  // bytes
constexpr std::size_t kLargeSpare = 2;     // spare blocks of a large class per block the load made

// A slab of `blocks` blocks of class `c` besides the one that links the slabs: all but the first
// go on the free list, in order; the first is returned.
unsigned char* AddSlab(FreeLists& lists, std::size_t c, std::size_t blocks) {
    const std::size_t size = (c + 1) * kGrain;
    auto* slab = static_cast<unsigned char*>(::operator new((blocks + 1) * size));
    *reinterpret_cast<void**>(slab) = lists.slabs;  // the slab's first block links the slabs
    lists.slabs = slab;
    for (std::size_t i = blocks; i >= 2; --i) {
        auto* f = reinterpret_cast<FreeBlock*>(slab + i * size);
        f->next = lists.heads[c];
        lists.heads[c] = f;
    }
    lists.kept += blocks - 1;
    lists.made[c] += blocks;
    return slab + size;
}

void* TakeFromNewSlab(FreeLists& lists, std::size_t c) {
    return AddSlab(lists, c, std::min(kLargestSlab, std::max(kFirstSlab, lists.made[c])));
}

FreeLists& Lists() {
    static FreeLists lists;  // blocks stay reachable from here, so leak checks stay quiet
    return lists;
}

// 1 to 64 bytes give class 0, 65 gives 128 / 64 - 1 = 1, and 2048 gives 31, the last one kept.
// Zero wraps to a huge value and so goes to the heap.
std::size_t ClassOf(std::size_t bytes) {
    return (bytes + kGrain - 1) / kGrain - 1;
}

}  // namespace

void* RecycledBlocks::Allocate(std::size_t bytes) {
    const std::size_t c = ClassOf(bytes);
    if (!kPooled || c >= kClasses) return ::operator new(bytes);
    FreeLists& lists = Lists();
    if (FreeBlock* f = lists.heads[c]) {
        lists.heads[c] = f->next;
        --lists.kept;
        return f;
    }
    return TakeFromNewSlab(lists, c);
}

void RecycledBlocks::Free(void* block, std::size_t bytes) noexcept {
    const std::size_t c = ClassOf(bytes);
    // The same test as in Allocate, so no heap-sized block joins a list.
    if (!kPooled || c >= kClasses) return ::operator delete(block);
    FreeLists& lists = Lists();
    auto* f = static_cast<FreeBlock*>(block);
    f->next = lists.heads[c];
    lists.heads[c] = f;
    ++lists.kept;
}

void RecycledBlocks::KeepSpare() {
    if (!kPooled) return;
    FreeLists& lists = Lists();
    for (std::size_t c = 0; c < kClasses; ++c) {
        // The small classes (objects, components, their lists) get a first slab even when the
        // load made none of them: an effect's first copy may be of a size not seen yet. The
        // large ones (trails, particle pools) are few, and the first runs' effects need as many
        // again as the load made.
        const std::size_t size = (c + 1) * kGrain;
        const std::size_t wanted =
            size <= kSmallClass ? std::max(lists.made[c], kFirstSlab) : kLargeSpare * lists.made[c];
        std::size_t free = 0;
        for (const FreeBlock* f = lists.heads[c]; f && free < wanted; f = f->next)
            ++free;
        if (free >= wanted) continue;
        // The returned block goes on the free list with the rest.
        Free(AddSlab(lists, c, std::min(kLargestSlab, wanted - free)), size);
    }
}

std::size_t RecycledBlocks::Kept() {
    return Lists().kept;
}

}  // namespace engine

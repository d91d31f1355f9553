/*
 * Rounds a request up to a size class and pops a block from that class's linked list, or asks the
 * heap when the list is empty. Free derives the class again from the byte count, so both calls
 * must pass the same size. The lists take no lock.
 */
#include "engine/core/RecycledBlocks.h"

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
constexpr std::size_t kClasses = 32;  // blocks up to 2 KiB are kept

// The link lives inside the freed block itself, so keeping a block allocates nothing.
struct FreeBlock {
    FreeBlock* next;
};

struct FreeLists {
    std::array<FreeBlock*, kClasses> heads{};
    std::size_t kept = 0;
};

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
    // The full class size, since a later, larger request may reuse the block: 65 bytes take 128.
    return ::operator new((c + 1) * kGrain);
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

std::size_t RecycledBlocks::Kept() {
    return Lists().kept;
}

}  // namespace engine

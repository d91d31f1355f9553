// Recycled blocks: a class that runs dry takes a slab of blocks at once, so what follows is
// served from the free list rather than the heap (where blocks are pooled: not under
// AddressSanitizer).
#include "engine/core/RecycledBlocks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::RecycledBlocks;

TEST(RecycledBlocks, AClassThatRunsDryTakesASlabForTheBlocksAfter) {
    constexpr std::size_t kBytes = 1900;  // a large class, which little else uses
    void* probe = RecycledBlocks::Allocate(kBytes);
    const std::size_t kept = RecycledBlocks::Kept();
    RecycledBlocks::Free(probe, kBytes);
    if (RecycledBlocks::Kept() == kept) GTEST_SKIP() << "blocks are not recycled here";

    std::vector<void*> taken;
    std::size_t before = RecycledBlocks::Kept();
    // Take what the class has waiting until a block comes from a new slab.
    for (int i = 0; i < 100000; ++i) {
        taken.push_back(RecycledBlocks::Allocate(kBytes));
        if (RecycledBlocks::Kept() >= before) break;
        before = RecycledBlocks::Kept();
    }
    const std::size_t afterSlab = RecycledBlocks::Kept();
    ASSERT_GT(afterSlab, before) << "the new block came alone from the heap";
    for (std::size_t i = 1; i <= afterSlab - before; ++i) {
        taken.push_back(RecycledBlocks::Allocate(kBytes));
        EXPECT_EQ(RecycledBlocks::Kept(), afterSlab - i) << "served from the slab";
    }
    for (void* p : taken)
        RecycledBlocks::Free(p, kBytes);
}

}  // namespace

/*
 * Checks setting and reading single bits in 32-bit and 64-bit signed masks. SetBit changes the
 * mask it is given and GetBit reads it back, with the index taken modulo the width of the mask.
 * The top bit is covered for both widths, as it turns the value negative.
 */
#include "foundations/extensions/Bitwise.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using Thornquill::Bitwise;

TEST(BitwiseTest, SetBitOn32BitMasks) {
    struct Case {
        int32_t mask;
        int index;
        bool value;
        int32_t expected;
    };
    const Case cases[] = {
        {0, 0, true, 1},
        {0, 3, true, 8},
        {8, 3, true, 8},
        {0b1111, 2, false, 0b1011},
        {0b1011, 2, false, 0b1011},
        {0, 31, true, INT32_MIN},
        {-1, 31, false, INT32_MAX},
        {0, 33, true, 2},  // index modulo 32
        {0, 32, true, 1},
        {0b11, 33, false, 1},
        {0, -1, true, INT32_MIN},  // -1 & 31 == 31, as a shift count
    };
    for (const Case& c : cases) {
        // SetBit writes through its argument, so a copy keeps the original mask for the failure
        // message.
        int32_t mask = c.mask;
        Bitwise::SetBit(mask, c.index, c.value);
        EXPECT_EQ(mask, c.expected) << c.mask << " bit " << c.index << " = " << c.value;
    }
}

TEST(BitwiseTest, SetBitOn64BitMasks) {
    struct Case {
        int64_t mask;
        int index;
        bool value;
        int64_t expected;
    };
    // Index 33 set bit 1 in a 32-bit mask; here it keeps its own place, and wrapping starts at 64,
    // so 65 gives bit 1.
    const Case cases[] = {
        {0, 33, true, int64_t{1} << 33},  // a 64-bit mask has its own bit 33
        {0, 63, true, INT64_MIN},
        {-1, 63, false, INT64_MAX},
        {0, 65, true, 2},  // index modulo 64
        {int64_t{1} << 40, 40, false, 0},
    };
    for (const Case& c : cases) {
        int64_t mask = c.mask;
        Bitwise::SetBit(mask, c.index, c.value);
        EXPECT_EQ(mask, c.expected) << c.mask << " bit " << c.index << " = " << c.value;
    }
}

TEST(BitwiseTest, GetBitReadsWhatSetBitWrote) {
    // Going up to 69 passes the wrap of both widths.
    for (int index = 0; index < 70; ++index) {
        int32_t m32 = 0;
        int64_t m64 = 0;
        Bitwise::SetBit(m32, index, true);
        Bitwise::SetBit(m64, index, true);
        EXPECT_TRUE(Bitwise::GetBit(m32, index)) << index;
        EXPECT_TRUE(Bitwise::GetBit(m64, index)) << index;
        // The neighbour must stay clear even across the wrap: for index 31, index + 1 is 32, which
        // reads bit 0.
        EXPECT_FALSE(Bitwise::GetBit(m32, index + 1)) << index;
        EXPECT_FALSE(Bitwise::GetBit(m64, index + 1)) << index;
    }
    // 33 modulo 32 is bit 1, which is set in the value 2; the 64-bit mask has a separate bit 33,
    // which is clear.
    EXPECT_TRUE(Bitwise::GetBit(int32_t{2}, 33));
    EXPECT_FALSE(Bitwise::GetBit(int64_t{2}, 33));
    EXPECT_TRUE(Bitwise::GetBit(int32_t{-1}, 31));
    EXPECT_TRUE(Bitwise::GetBit(int64_t{-1}, 63));
}

}  // namespace

// Bitwise: read and write single bits of 32- and 64-bit masks. The bit index is taken modulo
// the mask's width, like a shift count, so index 33 of a 32-bit mask is bit 1.
//
//   int32_t layers = 0;
//   Thornquill::Bitwise::SetBit(layers, 3, true);      // layers == 8
//   bool on = Thornquill::Bitwise::GetBit(layers, 3);  // true
#pragma once

#include <cstdint>

namespace Thornquill {

class Bitwise {
public:
    Bitwise() = delete;

    static void SetBit(int32_t& bitmask, int index, bool value) {
        bitmask = static_cast<int32_t>(Set(static_cast<uint32_t>(bitmask), Bit32(index), value));
    }
    static void SetBit(int64_t& bitmask, int index, bool value) {
        bitmask = static_cast<int64_t>(Set(static_cast<uint64_t>(bitmask), Bit64(index), value));
    }
    static bool GetBit(int32_t bitmask, int index) {
        return (static_cast<uint32_t>(bitmask) & Bit32(index)) != 0;
    }
    static bool GetBit(int64_t bitmask, int index) {
        return (static_cast<uint64_t>(bitmask) & Bit64(index)) != 0;
    }

private:
    // Unsigned so that bit 31 and bit 63 are defined; the mask of the index matches the
    // modular shift count.
    static uint32_t Bit32(int index) { return uint32_t{1} << (static_cast<unsigned>(index) & 31u); }
    static uint64_t Bit64(int index) { return uint64_t{1} << (static_cast<unsigned>(index) & 63u); }
    template <class U>
    static U Set(U mask, U bit, bool value) {
        return value ? (mask | bit) : (mask & ~bit);
    }
};

}  // namespace Thornquill

// NTP replies: any bytes, against the nonce the request carried; a reply that passes the checks
// converts to a date-time without overflow.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "mobile/liveops/NtpPacket.h"

using namespace MobileGameSystems::LiveOps;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint64_t nonce = 0x0123456789abcdefull;
    if (size >= 56) {
        // Let the fuzzer find replies that echo the nonce: the last 8 bytes choose it.
        nonce = NtpPacket::ReadBigEndian64(std::span(data, size), size - 8);
        size -= 8;
    }
    std::string why;
    auto stamp = NtpPacket::CheckReply(std::span(data, size), nonce, why);
    if (stamp) {
        if (*stamp == 0 || size < NtpPacket::kSize) __builtin_trap();
        engine::DateTime t = NtpPacket::ToDateTime(*stamp);
        if (t.Year() < 1900 || t.Year() > 2036) __builtin_trap();
    } else if (why.empty()) {
        __builtin_trap();
    }
    return 0;
}

/*
 * Builds the client request, checks the server's reply and converts between NTP timestamps and
 * engine date-times. The value BuildRequest puts in the transmit field must come back to
 * CheckReply in the originate field; the stamp it then returns is what ToDateTime turns into UTC.
 * Multi-byte fields are big-endian.
 */
#include "mobile/liveops/NtpPacket.h"

#include <fmt/format.h>

namespace MobileGameSystems::LiveOps::NtpPacket {

namespace {
// 1900-01-01 00:00 in ticks since 0001-01-01.
constexpr int64_t kNtpEpochTicks = 599'266'080'000'000'000;
constexpr uint8_t kModeServer = 4;
constexpr uint8_t kLeapUnsynchronised = 3;
}  // namespace

// The caller must make sure that offset + 3 lies inside the span. The casts come before the shifts
// because a uint8_t promotes to int, whose sign bit a top byte of 128 or more would reach.
uint32_t ReadBigEndian32(std::span<const uint8_t> bytes, std::size_t offset) {
    return static_cast<uint32_t>(bytes[offset]) << 24 |
           static_cast<uint32_t>(bytes[offset + 1]) << 16 |
           static_cast<uint32_t>(bytes[offset + 2]) << 8 | static_cast<uint32_t>(bytes[offset + 3]);
}

uint64_t ReadBigEndian64(std::span<const uint8_t> bytes, std::size_t offset) {
    return static_cast<uint64_t>(ReadBigEndian32(bytes, offset)) << 32 |
           ReadBigEndian32(bytes, offset + 4);
}

std::array<uint8_t, kSize> BuildRequest(uint64_t transmit) {
    std::array<uint8_t, kSize> request{};
    request[0] = kClientHeader;
    // Most significant byte first: i = 0 puts the top byte at 40, i = 7 the lowest at 47.
    for (int i = 0; i < 8; ++i)
        request[40 + i] = static_cast<uint8_t>(transmit >> (56 - 8 * i));
    return request;
}

std::optional<uint64_t> CheckReply(std::span<const uint8_t> reply, uint64_t requestTransmit,
                                   std::string& why) {
    // The length comes first because the reads below reach byte 47.
    if (reply.size() < kSize) {
        why = fmt::format("reply of {} bytes, expected {}", reply.size(), kSize);
        return std::nullopt;
    }
    // One byte packs three fields, two bits of leap, three of version and three of mode: 0x1C is
    // leap 0, version 3, mode 4.
    const uint8_t leap = reply[0] >> 6;
    const uint8_t version = (reply[0] >> 3) & 7;
    const uint8_t mode = reply[0] & 7;
    const uint8_t stratum = reply[1];
    if (mode != kModeServer) {
        why = fmt::format("mode {}, expected a server's 4", mode);
        return std::nullopt;
    }
    if (version != 3 && version != 4) {
        why = fmt::format("version {}", version);
        return std::nullopt;
    }
    if (leap == kLeapUnsynchronised) {
        why = "server clock not synchronised";
        return std::nullopt;
    }
    if (stratum < 1 || stratum > 15) {
        why = fmt::format("stratum {}", stratum);
        return std::nullopt;
    }
    const uint64_t originate = ReadBigEndian64(reply, 24);
    if (originate != requestTransmit) {
        why = "originate time does not echo the request";
        return std::nullopt;
    }
    const uint64_t transmit = ReadBigEndian64(reply, 40);
    if (transmit == 0) {
        why = "no transmit time";
        return std::nullopt;
    }
    return transmit;
}

engine::DateTime ToDateTime(uint64_t timestamp) {
    const uint64_t seconds = timestamp >> 32;
    const uint64_t fraction = timestamp & 0xffffffffu;
    // The fraction is below 2^32, so the product fits in 64 bits; 0x80000000, half a second, gives
    // 500.
    const uint64_t milliseconds = seconds * 1000 + ((fraction * 1000) >> 32);
    return engine::DateTime::FromTicksClamped(
        kNtpEpochTicks +
            static_cast<int64_t>(milliseconds) * engine::DateTime::kTicksPerMillisecond,
        engine::DateTimeKind::Utc);
}

std::optional<uint64_t> FromDateTime(engine::DateTime time) {
    const int64_t ticks = time.ToUniversalTime().Ticks() - kNtpEpochTicks;
    if (ticks < 0) return std::nullopt;
    const uint64_t seconds = static_cast<uint64_t>(ticks / engine::DateTime::kTicksPerSecond);
    if (seconds > 0xffffffffu) return std::nullopt;
    const uint64_t rest = static_cast<uint64_t>(ticks % engine::DateTime::kTicksPerSecond);
    constexpr uint64_t kPerSecond = static_cast<uint64_t>(engine::DateTime::kTicksPerSecond);
    // Rounded up, so reading the stamp back gives the same millisecond.
    const uint64_t fraction = ((rest << 32) + kPerSecond - 1) / kPerSecond;
    // The rest is under a second, so even rounded up the fraction stays below 2^32 and leaves the
    // seconds untouched.
    return seconds << 32 | fraction;
}

}  // namespace MobileGameSystems::LiveOps::NtpPacket

// NTP packets as the network-time client uses them: the 48-byte client request and the checks a
// server reply must pass before its transmit time is believed.
//
//   auto request = NtpPacket::BuildRequest(nonce);          // nonce goes in the transmit field
//   std::string why;
//   if (auto stamp = NtpPacket::CheckReply(reply, nonce, why)) time =
//   NtpPacket::ToDateTime(*stamp);
//
// Timestamps are NTP's 64-bit form: whole seconds since 1900-01-01 UTC in the high 32 bits, the
// fraction in units of 2^-32 s in the low ones.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/platform/DateTime.h"

namespace MobileGameSystems::LiveOps::NtpPacket {

inline constexpr std::size_t kSize = 48;
inline constexpr uint8_t kClientHeader = 27;  // leap indicator 0, version 3, mode 3 (client)

// The request: header 27, zeros, and `transmit` as the request's transmit timestamp (offset 40),
// which the server must echo as its originate timestamp (offset 24).
std::array<uint8_t, kSize> BuildRequest(uint64_t transmit);

// The reply's transmit timestamp when the reply is sound: at least 48 bytes, mode 4 (server),
// version 3 or 4, leap indicator not 3 (clock unsynchronised), stratum 1–15, a non-zero transmit
// time, and an originate time equal to `requestTransmit`. Otherwise nullopt and `why` says which.
std::optional<uint64_t> CheckReply(std::span<const uint8_t> reply, uint64_t requestTransmit,
                                   std::string& why);

// 1900-01-01 00:00 UTC plus the timestamp in whole milliseconds (the sub-millisecond part is
// dropped), as a UTC date-time.
engine::DateTime ToDateTime(uint64_t timestamp);

// The NTP timestamp of a date-time (UTC taken as it is, anything else as local), for servers in
// tests; dates before 1900 or after the 32-bit seconds wrap in 2036 give nullopt.
std::optional<uint64_t> FromDateTime(engine::DateTime time);

uint64_t ReadBigEndian64(std::span<const uint8_t> bytes, std::size_t offset);
uint32_t ReadBigEndian32(std::span<const uint8_t> bytes, std::size_t offset);

}  // namespace MobileGameSystems::LiveOps::NtpPacket

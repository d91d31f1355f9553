// ReceiveDateTime: the current time from a network time server, with the device clock as the
// fallback, so daily and seasonal content does not trust the device clock alone.
//
//   engine::DateTime now = ReceiveDateTime::GetNetworkTime();       // UTC, always a time
//   engine::DateTime local = ReceiveDateTime::GetLocalNetworkTime();
//   engine::DateTime first = ReceiveDateTime::InitialiseTime();      // fixed at first use
//
// The server comes from the time server setting (engine/platform/TimeServer.h); with none set
// the answer is the device clock and nothing is sent. A query resolves the host (IPv4 only,
// bounded in time), sends one NTP client request and waits up to 3 s for a reply that passes
// NtpPacket::CheckReply. After a good reply the server is not asked again: later answers are the
// reply's time carried forward by the monotonic clock. After a failure (no address, refused,
// silent, or a reply that fails the checks) the device clock answers, and the server is asked
// again only after a back-off that doubles from 30 s to 15 min. Nothing here runs during static
// initialisation: InitialiseTime is taken on its first call. Main thread only.
#pragma once

#include <chrono>
#include <cstdint>

#include "engine/platform/DateTime.h"

namespace MobileGameSystems::LiveOps {

class ReceiveDateTime {
public:
    static engine::DateTime GetNetworkTime();
    static engine::DateTime GetLocalNetworkTime();

    // The time of the first call (taken with GetNetworkTime then), UTC and local.
    static engine::DateTime InitialiseTime();
    static engine::DateTime LocalInitialiseTime();

    // The low 32 bits of `x` with their four bytes reversed.
    static uint32_t SwapEndianness(uint64_t x);

    enum class Source { DeviceClock, Network };
    // Where the last answer came from.
    static Source LastSource();

    struct Timing {
        std::chrono::milliseconds resolveTimeout{2000};
        std::chrono::milliseconds replyTimeout{3000};
        std::chrono::milliseconds firstBackOff{30'000};
        std::chrono::milliseconds maxBackOff{900'000};
    };
    static const Timing& GetTiming();
    static void SetTiming(const Timing& timing);

    // Forgets the network offset, the back-off and InitialiseTime, as a relaunch would. Tests.
    static void Reset();
};

}  // namespace MobileGameSystems::LiveOps

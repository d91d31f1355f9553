#include "mobile/liveops/ReceiveDateTime.h"

#include <optional>
#include <random>

#include "engine/platform/TimeServer.h"
#include "engine/platform/Udp.h"
#include "mobile/liveops/NtpPacket.h"

namespace MobileGameSystems::LiveOps {

namespace {

struct State {
    ReceiveDateTime::Timing timing;
    // Network UTC ticks minus monotonic ticks, once a good reply has come.
    std::optional<int64_t> offset;
    // Monotonic ticks before which no new query is made, after a failure.
    int64_t nextAttempt = 0;
    std::chrono::milliseconds backOff{0};
    std::optional<engine::DateTime> initialiseTime;
    ReceiveDateTime::Source lastSource = ReceiveDateTime::Source::DeviceClock;
};

State& TheState() {
    static State state;
    return state;
}

int64_t ToTicks(std::chrono::milliseconds ms) {
    return static_cast<int64_t>(ms.count()) * engine::DateTime::kTicksPerMillisecond;
}

uint64_t RequestNonce() {
    // Any value the server could not guess; it only has to come back as the originate time.
    static std::mt19937_64 generator{std::random_device{}()};
    uint64_t nonce = 0;
    while (nonce == 0)
        nonce = generator();
    return nonce;
}

// One exchange with the server; nullopt on any failure.
std::optional<engine::DateTime> Query(const engine::TimeServerAddress& server,
                                      const ReceiveDateTime::Timing& timing) {
    auto address = engine::ResolveIpv4(server.host, timing.resolveTimeout);
    if (!address) return std::nullopt;
    std::string error;
    auto socket = engine::UdpSocket::Connect(*address, server.port, error);
    if (!socket) return std::nullopt;
    const uint64_t nonce = RequestNonce();
    const auto request = NtpPacket::BuildRequest(nonce);
    if (!socket->Send(request, error)) return std::nullopt;
    // A little larger than a packet, so an overlong reply is still read whole and checked.
    std::array<uint8_t, 128> reply{};
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + timing.replyTimeout;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() < 0) return std::nullopt;
        std::size_t received = 0;
        if (socket->Receive(reply, received, left) != engine::UdpReceive::Ok) return std::nullopt;
        std::string why;
        auto stamp = NtpPacket::CheckReply(std::span(reply.data(), received), nonce, why);
        if (stamp) return NtpPacket::ToDateTime(*stamp);
        // A stray or forged datagram does not end the wait for the real reply.
    }
}

}  // namespace

engine::DateTime ReceiveDateTime::GetNetworkTime() {
    State& state = TheState();
    const int64_t now = engine::MonotonicTicks();
    if (state.offset) {
        state.lastSource = Source::Network;
        return engine::DateTime::FromTicksClamped(*state.offset + now, engine::DateTimeKind::Utc);
    }
    auto server = engine::TimeServer();
    if (server && now >= state.nextAttempt) {
        if (auto time = Query(*server, state.timing)) {
            state.offset = time->Ticks() - engine::MonotonicTicks();
            state.backOff = std::chrono::milliseconds(0);
            state.lastSource = Source::Network;
            return *time;
        }
        state.backOff = state.backOff.count() == 0
                            ? state.timing.firstBackOff
                            : std::min(state.backOff * 2, state.timing.maxBackOff);
        state.nextAttempt = engine::MonotonicTicks() + ToTicks(state.backOff);
    }
    state.lastSource = Source::DeviceClock;
    return engine::DateTime::UtcNow();
}

engine::DateTime ReceiveDateTime::GetLocalNetworkTime() {
    return GetNetworkTime().ToLocalTime();
}

engine::DateTime ReceiveDateTime::InitialiseTime() {
    State& state = TheState();
    if (!state.initialiseTime) state.initialiseTime = GetNetworkTime();
    return *state.initialiseTime;
}

engine::DateTime ReceiveDateTime::LocalInitialiseTime() {
    return InitialiseTime().ToLocalTime();
}

uint32_t ReceiveDateTime::SwapEndianness(uint64_t x) {
    const auto v = static_cast<uint32_t>(x);
    return (v & 0xffu) << 24 | (v & 0xff00u) << 8 | (v >> 8 & 0xff00u) | v >> 24;
}

ReceiveDateTime::Source ReceiveDateTime::LastSource() {
    return TheState().lastSource;
}

const ReceiveDateTime::Timing& ReceiveDateTime::GetTiming() {
    return TheState().timing;
}

void ReceiveDateTime::SetTiming(const Timing& timing) {
    TheState().timing = timing;
}

void ReceiveDateTime::Reset() {
    const Timing timing = TheState().timing;
    TheState() = State{};
    TheState().timing = timing;
}

}  // namespace MobileGameSystems::LiveOps

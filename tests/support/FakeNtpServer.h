// Test support: an NTP server on the loopback address that answers as the test tells it
// (a good reply at a chosen time, or any malformed bytes, or nothing), and points the time
// server setting at itself while it lives.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/DateTime.h"
#include "engine/platform/TimeServer.h"
#include "engine/platform/Udp.h"
#include "mobile/liveops/NtpPacket.h"
#include "mobile/liveops/ReceiveDateTime.h"

namespace test {

class FakeNtpServer {
public:
    using Bytes = std::vector<uint8_t>;
    // The datagrams to send back for one request (none: stay silent).
    using Responder = std::function<std::vector<Bytes>(std::span<const uint8_t> request)>;

    explicit FakeNtpServer(engine::DateTime time = engine::DateTime::UtcNow()) {
        std::string error;
        auto socket = engine::UdpSocket::Bind(engine::Ipv4Address::Loopback(), 0, error);
        if (!socket) throw std::runtime_error(error);
        socket_.emplace(std::move(*socket));
        SetTime(time);
        engine::SetTimeServerOverride(engine::TimeServerAddress{"127.0.0.1", Port()});
        MobileGameSystems::LiveOps::ReceiveDateTime::Reset();
        thread_ = std::thread([this] { Serve(); });
    }
    ~FakeNtpServer() {
        running_ = false;
        thread_.join();
        engine::ClearTimeServerOverride();
        MobileGameSystems::LiveOps::ReceiveDateTime::Reset();
    }
    FakeNtpServer(const FakeNtpServer&) = delete;
    FakeNtpServer& operator=(const FakeNtpServer&) = delete;

    uint16_t Port() const { return socket_->LocalPort(); }
    int Requests() const { return requests_; }

    void SetResponder(Responder responder) {
        std::lock_guard lock(mutex_);
        responder_ = std::move(responder);
    }
    // Good replies carrying `time`.
    void SetTime(engine::DateTime time) {
        SetResponder([time](std::span<const uint8_t> request) {
            return std::vector<Bytes>{GoodReply(request, time)};
        });
    }

    // A sound server reply to `request` whose transmit time is `time`.
    static Bytes GoodReply(std::span<const uint8_t> request, engine::DateTime time) {
        Bytes reply(MobileGameSystems::LiveOps::NtpPacket::kSize, 0);
        reply[0] = 0x1c;  // leap 0, version 3, mode 4
        reply[1] = 2;     // stratum
        if (request.size() >= 48) {
            for (int i = 0; i < 8; ++i)
                reply[24 + i] = request[40 + i];  // originate
        }
        const uint64_t stamp = MobileGameSystems::LiveOps::NtpPacket::FromDateTime(time).value();
        for (int i = 0; i < 8; ++i)
            reply[40 + i] = static_cast<uint8_t>(stamp >> (56 - 8 * i));
        return reply;
    }

private:
    void Serve() {
        while (running_) {
            std::vector<uint8_t> buffer(512);
            std::size_t received = 0;
            engine::Ipv4Address from;
            uint16_t fromPort = 0;
            if (socket_->ReceiveFrom(buffer, received, from, fromPort,
                                     std::chrono::milliseconds(20)) != engine::UdpReceive::Ok) {
                continue;
            }
            ++requests_;
            Responder responder;
            {
                std::lock_guard lock(mutex_);
                responder = responder_;
            }
            std::string error;
            for (const Bytes& reply : responder(std::span(buffer.data(), received))) {
                socket_->SendTo(reply, from, fromPort, error);
            }
        }
    }

    std::optional<engine::UdpSocket> socket_;
    std::mutex mutex_;
    Responder responder_;
    std::atomic<bool> running_{true};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

}  // namespace test

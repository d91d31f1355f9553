// UDP over IPv4, and host name resolution bounded in time: what a small request/reply protocol
// (a network time query) needs.
//
//   auto address = engine::ResolveIpv4("time.example.org", std::chrono::milliseconds(2000));
//   std::string error;
//   auto socket = engine::UdpSocket::Connect(*address, 123, error);
//   socket->Send(request, error);
//   std::size_t got = 0;
//   if (socket->Receive(buffer, got, std::chrono::milliseconds(3000)) == engine::UdpReceive::Ok)
//   ...
//
// A connected socket only hears datagrams from the address and port it connected to (the
// kernel drops the rest), and an ICMP "port unreachable" from the peer shows as Refused.
// Resolution asks for IPv4 addresses only; a numeric address is taken without asking anyone.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct Ipv4Address {
    uint32_t value = 0;  // host byte order: 127.0.0.1 is 0x7f000001

    static Ipv4Address Loopback() { return {0x7f000001u}; }
    // Dotted-quad text only ("127.0.0.1"); nullopt for anything else.
    static std::optional<Ipv4Address> Parse(std::string_view text);
    std::string ToString() const;
    friend bool operator==(const Ipv4Address&, const Ipv4Address&) = default;
};

// The first IPv4 address of `host`, or nullopt when it has none or the answer takes longer than
// `timeout` (the lookup then finishes in the background and is dropped).
std::optional<Ipv4Address> ResolveIpv4(std::string_view host, std::chrono::milliseconds timeout);

enum class UdpReceive { Ok, TimedOut, Refused, Failed };

class UdpSocket {
public:
    // A socket connected to `address:port`; nullopt with `error` set when that fails.
    static std::optional<UdpSocket> Connect(Ipv4Address address, uint16_t port, std::string& error);
    // A socket bound to `address:port` (port 0 picks a free one), for the serving side.
    static std::optional<UdpSocket> Bind(Ipv4Address address, uint16_t port, std::string& error);

    UdpSocket(UdpSocket&& other) noexcept;
    UdpSocket& operator=(UdpSocket&& other) noexcept;
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;
    ~UdpSocket();

    // Sends one datagram to the connected peer.
    bool Send(std::span<const uint8_t> data, std::string& error);
    // Waits up to `timeout` for one datagram. `received` is its length, at most buffer.size()
    // (a longer datagram is cut). Signals interrupting the wait do not lengthen it.
    UdpReceive Receive(std::span<uint8_t> buffer, std::size_t& received,
                       std::chrono::milliseconds timeout);

    // Serving side: the sender of the datagram received, and a reply to it.
    UdpReceive ReceiveFrom(std::span<uint8_t> buffer, std::size_t& received, Ipv4Address& from,
                           uint16_t& fromPort, std::chrono::milliseconds timeout);
    bool SendTo(std::span<const uint8_t> data, Ipv4Address to, uint16_t toPort, std::string& error);

    uint16_t LocalPort() const;

private:
    explicit UdpSocket(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace engine

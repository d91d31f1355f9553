/*
 * Sends and receives IPv4 datagrams with time limits, and resolves host names without holding the
 * caller past its timeout. Connect and Bind each open a descriptor and wrap it in a UdpSocket,
 * which closes it on destruction. The receiving calls first wait in WaitReadable and then read
 * without blocking. Addresses are kept in host byte order and converted only where they meet the
 * system calls.
 */
#include "engine/platform/Udp.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

namespace {

sockaddr_in ToSockaddr(Ipv4Address address, uint16_t port) {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = htonl(address.value);
    return sa;
}

int OpenSocket(std::string& error) {
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) error = fmt::format("cannot open a UDP socket: {}", std::strerror(errno));
    return fd;
}

// Waits until `fd` is readable or the deadline passes; false on time-out or failure.
UdpReceive WaitReadable(int fd, std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    // A fixed deadline keeps repeated signals from stretching the wait: each retry after EINTR
    // gets only the time left.
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // poll takes a negative time as no limit, so an expired deadline becomes 0, which still
        // checks once for waiting data.
        if (left.count() < 0) left = std::chrono::milliseconds(0);
        pollfd p{fd, POLLIN, 0};
        int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        // poll also returns here for a pending socket error, which the following read then
        // reports.
        if (ready > 0) return UdpReceive::Ok;
        if (ready == 0) return UdpReceive::TimedOut;
        if (errno != EINTR) return UdpReceive::Failed;
    }
}

// A connected UDP socket can report ECONNREFUSED when an earlier datagram reached a host with
// nothing listening on that port.
UdpReceive ClassifyError(int error) {
    return error == ECONNREFUSED ? UdpReceive::Refused : UdpReceive::Failed;
}

// One lookup on its own thread, so the caller can stop waiting; the thread owns its share.
struct Lookup {
    // Guards finished and result, which the lookup thread writes and the waiting caller reads.
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::optional<Ipv4Address> result;
};

// Both arguments are held by value because the detached thread may outlive the call that started
// it.
void RunLookup(std::shared_ptr<Lookup> lookup, std::string host) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* list = nullptr;
    std::optional<Ipv4Address> found;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &list) == 0) {
        for (addrinfo* a = list; a; a = a->ai_next) {
            if (a->ai_family != AF_INET || a->ai_addrlen < sizeof(sockaddr_in)) continue;
            const auto* sa = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
            found = Ipv4Address{ntohl(sa->sin_addr.s_addr)};
            break;
        }
        ::freeaddrinfo(list);
    }
    // Locked only to publish the result; holding it during getaddrinfo would keep the caller from
    // leaving at its timeout.
    std::lock_guard lock(lookup->mutex);
    lookup->result = found;
    lookup->finished = true;
    lookup->done.notify_all();
}

}  // namespace

std::optional<Ipv4Address> Ipv4Address::Parse(std::string_view text) {
    if (text.empty() || text.size() > 15) return std::nullopt;
    // inet_pton needs a terminated string, which a string_view does not promise.
    std::string copy(text);
    in_addr addr{};
    if (::inet_pton(AF_INET, copy.c_str(), &addr) != 1) return std::nullopt;
    return Ipv4Address{ntohl(addr.s_addr)};
}

std::string Ipv4Address::ToString() const {
    return fmt::format("{}.{}.{}.{}", value >> 24, (value >> 16) & 0xff, (value >> 8) & 0xff,
                       value & 0xff);
}

// Empty means an empty host, a failed lookup, a time-out or a thread that could not start; the
// caller cannot tell which.
std::optional<Ipv4Address> ResolveIpv4(std::string_view host, std::chrono::milliseconds timeout) {
    if (host.empty()) return std::nullopt;
    // A numeric address needs no lookup and so no thread.
    if (auto numeric = Ipv4Address::Parse(host)) return numeric;
    auto lookup = std::make_shared<Lookup>();
    try {
        std::thread(RunLookup, lookup, std::string(host)).detach();
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    std::unique_lock lock(lookup->mutex);
    // The predicate covers a lookup that finished before the wait began as well as spurious
    // wake-ups.
    lookup->done.wait_for(lock, timeout, [&] { return lookup->finished; });
    // After a time-out the thread runs on, and its late result is freed with the last shared
    // owner.
    if (!lookup->finished) return std::nullopt;
    return lookup->result;
}

std::optional<UdpSocket> UdpSocket::Connect(Ipv4Address address, uint16_t port,
                                            std::string& error) {
    int fd = OpenSocket(error);
    if (fd < 0) return std::nullopt;
    // Owns the descriptor from here on, so the error return below closes it.
    UdpSocket socket(fd);
    sockaddr_in sa = ToSockaddr(address, port);
    // For UDP this sends nothing: it fixes the peer for Send and limits what is received to that
    // peer.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0) {
        error = fmt::format("cannot connect to {}:{}: {}", address.ToString(), port,
                            std::strerror(errno));
        return std::nullopt;
    }
    return socket;
}

// Port 0 lets the system choose a free port, which LocalPort then reports.
std::optional<UdpSocket> UdpSocket::Bind(Ipv4Address address, uint16_t port, std::string& error) {
    int fd = OpenSocket(error);
    if (fd < 0) return std::nullopt;
    UdpSocket socket(fd);
    sockaddr_in sa = ToSockaddr(address, port);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0) {
        error =
            fmt::format("cannot bind {}:{}: {}", address.ToString(), port, std::strerror(errno));
        return std::nullopt;
    }
    return socket;
}

UdpSocket::UdpSocket(UdpSocket&& other) noexcept : fd_(other.fd_) {
    // Without this both objects would close the same descriptor.
    other.fd_ = -1;
}

UdpSocket& UdpSocket::operator=(UdpSocket&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

UdpSocket::~UdpSocket() {
    if (fd_ >= 0) ::close(fd_);
}

bool UdpSocket::Send(std::span<const uint8_t> data, std::string& error) {
    for (;;) {
        // MSG_NOSIGNAL turns a possible SIGPIPE into an ordinary error.
        ssize_t sent = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent == static_cast<ssize_t>(data.size())) return true;
        if (sent < 0 && errno == EINTR) continue;
        error = sent < 0 ? fmt::format("cannot send: {}", std::strerror(errno))
                         : std::string("datagram sent in part");
        return false;
    }
}

UdpReceive UdpSocket::Receive(std::span<uint8_t> buffer, std::size_t& received,
                              std::chrono::milliseconds timeout) {
    received = 0;
    UdpReceive wait = WaitReadable(fd_, timeout);
    if (wait != UdpReceive::Ok) return wait;
    for (;;) {
        // Data reported as readable may be gone by now, for instance dropped for a bad checksum;
        // MSG_DONTWAIT keeps the read from blocking past the timeout.
        ssize_t got = ::recv(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT);
        // Zero is an empty datagram, not an end of stream. A datagram longer than the buffer is
        // cut to fit and its remainder is lost.
        if (got >= 0) {
            received = static_cast<std::size_t>(got);
            return UdpReceive::Ok;
        }
        if (errno == EINTR) continue;
        return ClassifyError(errno);
    }
}

// from and fromPort are written only when the result is Ok; received is 0 otherwise.
UdpReceive UdpSocket::ReceiveFrom(std::span<uint8_t> buffer, std::size_t& received,
                                  Ipv4Address& from, uint16_t& fromPort,
                                  std::chrono::milliseconds timeout) {
    received = 0;
    UdpReceive wait = WaitReadable(fd_, timeout);
    if (wait != UdpReceive::Ok) return wait;
    sockaddr_in sa{};
    socklen_t length = sizeof sa;
    ssize_t got = ::recvfrom(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT,
                             reinterpret_cast<sockaddr*>(&sa), &length);
    if (got < 0) return ClassifyError(errno);
    received = static_cast<std::size_t>(got);
    from = Ipv4Address{ntohl(sa.sin_addr.s_addr)};
    fromPort = ntohs(sa.sin_port);
    return UdpReceive::Ok;
}

bool UdpSocket::SendTo(std::span<const uint8_t> data, Ipv4Address to, uint16_t toPort,
                       std::string& error) {
    sockaddr_in sa = ToSockaddr(to, toPort);
    ssize_t sent = ::sendto(fd_, data.data(), data.size(), MSG_NOSIGNAL,
                            reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
    if (sent == static_cast<ssize_t>(data.size())) return true;
    error = sent < 0 ? fmt::format("cannot send: {}", std::strerror(errno))
                     : std::string("datagram sent in part");
    return false;
}

// Returns 0 when the system cannot tell the port.
uint16_t UdpSocket::LocalPort() const {
    sockaddr_in sa{};
    socklen_t length = sizeof sa;
    if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&sa), &length) != 0) return 0;
    return ntohs(sa.sin_port);
}

}  // namespace engine

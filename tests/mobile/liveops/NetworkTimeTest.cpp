/*
 * Tests fetching the time over NTP, falling back to the device clock, and the packet code beneath.
 * Most tests start a fake server on loopback, ask for the network time, then check both the value
 * and which source supplied it. The client keeps its answer, back-off and timing in static state,
 * so the fixture resets them around each test. Other tests use bare sockets to examine ports,
 * check packet bytes directly, or launch a real chrony daemon when one is installed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/TimeServer.h"
#include "mobile/liveops/NtpPacket.h"
#include "mobile/liveops/ReceiveDateTime.h"
#include "tests/support/FakeNtpServer.h"

namespace MobileGameSystems::LiveOps {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using Bytes = test::FakeNtpServer::Bytes;

// The fake servers answer with a date far from the device clock, so the source is plain.
const DateTime kServerTime = *DateTime::FromDate(2031, 5, 17, 8, 30, 0, 0, DateTimeKind::Utc);

// The division drops the fraction, so a result of 1 still allows anything under two seconds.
int64_t SecondsApart(const DateTime& a, const DateTime& b) {
    return std::llabs(a.Ticks() - b.Ticks()) / DateTime::kTicksPerSecond;
}

// Timing, the server override and the remembered time are shared by the whole process. They are
// put back after each test so that neither a short time-out nor an old answer leaks into the next.
class NetworkTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = ReceiveDateTime::GetTiming();
        ReceiveDateTime::Timing fast = saved_;
        fast.replyTimeout = std::chrono::milliseconds(300);
        ReceiveDateTime::SetTiming(fast);
        ReceiveDateTime::Reset();
    }
    void TearDown() override {
        ReceiveDateTime::SetTiming(saved_);
        engine::ClearTimeServerOverride();
        ReceiveDateTime::Reset();
    }
    ReceiveDateTime::Timing saved_;
};

TEST_F(NetworkTimeTest, WithoutAServerTheDeviceClockAnswersAtOnce) {
    // An empty override means that there is no server to ask. The 100 ms limit below is well under
    // the 300 ms reply time-out, so passing it shows that nothing waited for a reply.
    engine::SetTimeServerOverride(std::nullopt);
    const auto start = std::chrono::steady_clock::now();
    DateTime t = ReceiveDateTime::GetNetworkTime();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
    EXPECT_LE(SecondsApart(t, DateTime::UtcNow()), 1);
    EXPECT_EQ(ReceiveDateTime::LastSource(), ReceiveDateTime::Source::DeviceClock);
}

TEST_F(NetworkTimeTest, AGoodReplyIsBelievedAndThenCarriedForwardWithoutAsking) {
    // Creating the fake server is enough to direct the client to it; no override is set here.
    test::FakeNtpServer server(kServerTime);
    DateTime first = ReceiveDateTime::GetNetworkTime();
    EXPECT_EQ(ReceiveDateTime::LastSource(), ReceiveDateTime::Source::Network);
    EXPECT_EQ(first.Kind(), DateTimeKind::Utc);
    EXPECT_LE(SecondsApart(first, kServerTime), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    DateTime second = ReceiveDateTime::GetNetworkTime();
    EXPECT_GT(second, first);
    EXPECT_LE(SecondsApart(second, kServerTime), 1);
    // The second answer is later than the first, yet only one request was sent, so it was carried
    // forward from the first reply by elapsed time.
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_EQ(ReceiveDateTime::GetLocalNetworkTime().Kind(), DateTimeKind::Local);
}

TEST_F(NetworkTimeTest, TheHostNameIsResolvedToIpv4) {
    test::FakeNtpServer server(kServerTime);
    // Set after the server is created, so that the name replaces the address the client would
    // otherwise use, while the port stays the same.
    engine::SetTimeServerOverride(engine::TimeServerAddress{"localhost", server.Port()});
    EXPECT_LE(SecondsApart(ReceiveDateTime::GetNetworkTime(), kServerTime), 1);
}

TEST_F(NetworkTimeTest, UnsoundRepliesFallBackToTheDeviceClock) {
    struct Case {
        const char* name;
        std::function<std::vector<Bytes>(std::span<const uint8_t>)> reply;
    };
    auto good = [](std::span<const uint8_t> request) {
        return test::FakeNtpServer::GoodReply(request, kServerTime);
    };
    // Starts from a good reply and changes one thing, so that a rejection can only be due to that
    // change.
    auto edited = [good](std::function<void(Bytes&)> edit) {
        return [good, edit](std::span<const uint8_t> request) {
            Bytes reply = good(request);
            edit(reply);
            return std::vector<Bytes>{reply};
        };
    };
    // The first byte holds two leap bits, three version bits and three mode bits: 0x14 is version
    // 2 in server mode, and 0xdc has both leap bits set, meaning unsynchronised. Byte 1 is the
    // stratum, bytes 24 to 31 echo the request's timestamp and bytes 40 to 47 hold the transmit
    // time. A full packet has 48 bytes, so 47 is one too few.
    const Case cases[] = {
        {"short", edited([](Bytes& r) { r.resize(47); })},
        {"empty", edited([](Bytes& r) { r.clear(); })},
        {"client mode", edited([](Bytes& r) { r[0] = 0x1b; })},
        {"broadcast mode", edited([](Bytes& r) { r[0] = 0x1d; })},
        {"version 2", edited([](Bytes& r) { r[0] = 0x14; })},
        {"version 7", edited([](Bytes& r) { r[0] = 0x3c; })},
        {"unsynchronised", edited([](Bytes& r) { r[0] = 0xdc; })},
        {"stratum 0 (kiss of death)", edited([](Bytes& r) { r[1] = 0; })},
        {"stratum 16", edited([](Bytes& r) { r[1] = 16; })},
        {"zero transmit", edited([](Bytes& r) { std::fill(r.begin() + 40, r.end(), 0); })},
        {"spoofed originate", edited([](Bytes& r) { r[31] ^= 1; })},
        {"silent", [](std::span<const uint8_t>) { return std::vector<Bytes>{}; }},
    };
    // A bad reply is ignored and the wait goes on until the time-out; keep it short.
    ReceiveDateTime::Timing timing = ReceiveDateTime::GetTiming();
    timing.replyTimeout = std::chrono::milliseconds(100);
    ReceiveDateTime::SetTiming(timing);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeNtpServer server;
        server.SetResponder(c.reply);
        DateTime t = ReceiveDateTime::GetNetworkTime();
        EXPECT_EQ(ReceiveDateTime::LastSource(), ReceiveDateTime::Source::DeviceClock);
        EXPECT_LE(SecondsApart(t, DateTime::UtcNow()), 1);
        // One request per case shows that the server was really asked, and that the device clock
        // did not answer merely because of a back-off from the case before.
        EXPECT_EQ(server.Requests(), 1);
    }
}

TEST_F(NetworkTimeTest, AStrayDatagramDoesNotHideTheRealReply) {
    test::FakeNtpServer server;
    server.SetResponder([](std::span<const uint8_t> request) {
        Bytes forged = test::FakeNtpServer::GoodReply(request, *DateTime::FromDate(2035, 1, 1));
        // Byte 24 begins the echoed timestamp, so the forged reply no longer matches the request.
        // It is sent first and carries a different year, so accepting it would show in the result.
        forged[24] ^= 0xff;
        return std::vector<Bytes>{forged, test::FakeNtpServer::GoodReply(request, kServerTime)};
    });
    EXPECT_LE(SecondsApart(ReceiveDateTime::GetNetworkTime(), kServerTime), 1);
}

TEST_F(NetworkTimeTest, AReplyFromAnotherPortIsNeverHeard) {
    // The client's socket is connected to the server, so a third party's perfect-looking reply
    // to the client's port is dropped by the kernel.
    test::FakeNtpServer server;
    std::string error;
    // Port 0 lets the system choose a free port, which necessarily differs from the server's.
    auto other = engine::UdpSocket::Bind(engine::Ipv4Address::Loopback(), 0, error);
    ASSERT_TRUE(other) << error;
    auto client = engine::UdpSocket::Connect(engine::Ipv4Address::Loopback(), server.Port(), error);
    ASSERT_TRUE(client) << error;
    Bytes request(48, 0);
    Bytes forged = test::FakeNtpServer::GoodReply(request, kServerTime);
    // Sending succeeds even though nobody will receive the datagram; UDP reports only that it was
    // handed over. The proof is the time-out below.
    ASSERT_TRUE(other->SendTo(forged, engine::Ipv4Address::Loopback(), client->LocalPort(), error));
    std::array<uint8_t, 64> buffer{};
    std::size_t got = 0;
    EXPECT_EQ(client->Receive(buffer, got, std::chrono::milliseconds(100)),
              engine::UdpReceive::TimedOut);
}

TEST_F(NetworkTimeTest, ARefusingPortFailsWithoutWaitingForTheTimeOut) {
    std::string error;
    uint16_t closedPort;
    {
        // Binding finds a free port and leaving the block closes it again, so the number now
        // belongs to a port with no listener. On loopback the refusal comes back to a connected
        // socket as an error.
        auto probe = engine::UdpSocket::Bind(engine::Ipv4Address::Loopback(), 0, error);
        ASSERT_TRUE(probe);
        closedPort = probe->LocalPort();
    }
    engine::SetTimeServerOverride(engine::TimeServerAddress{"127.0.0.1", closedPort});
    ReceiveDateTime::Timing timing = ReceiveDateTime::GetTiming();
    // The time-out is set to twice the limit checked below, so a client that ignored the refusal
    // and kept waiting would fail the test.
    timing.replyTimeout = std::chrono::milliseconds(2000);
    ReceiveDateTime::SetTiming(timing);
    const auto start = std::chrono::steady_clock::now();
    ReceiveDateTime::GetNetworkTime();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
    EXPECT_EQ(ReceiveDateTime::LastSource(), ReceiveDateTime::Source::DeviceClock);
}

TEST_F(NetworkTimeTest, AfterAFailureTheServerIsAskedAgainOnlyAfterTheBackOff) {
    test::FakeNtpServer server;
    server.SetResponder([](std::span<const uint8_t>) { return std::vector<Bytes>{}; });
    ReceiveDateTime::Timing timing = ReceiveDateTime::GetTiming();
    timing.replyTimeout = std::chrono::milliseconds(50);
    // The first failure blocks further requests for 300 ms. The 350 ms sleep below outlasts that,
    // so the next call asks again and finds the server answering.
    timing.firstBackOff = std::chrono::milliseconds(300);
    timing.maxBackOff = std::chrono::milliseconds(400);
    ReceiveDateTime::SetTiming(timing);

    ReceiveDateTime::GetNetworkTime();
    ReceiveDateTime::GetNetworkTime();
    ReceiveDateTime::GetNetworkTime();
    EXPECT_EQ(server.Requests(), 1);  // the next two answered from the device clock at once

    server.SetTime(kServerTime);
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    EXPECT_LE(SecondsApart(ReceiveDateTime::GetNetworkTime(), kServerTime), 1);
    EXPECT_EQ(server.Requests(), 2);
}

TEST_F(NetworkTimeTest, InitialiseTimeIsTakenOnFirstUseAndKept) {
    test::FakeNtpServer server(kServerTime);
    EXPECT_EQ(server.Requests(), 0);  // nothing asked before first use
    DateTime first = ReceiveDateTime::InitialiseTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Exact equality, despite the sleep, shows that the first value is stored and not carried
    // forward as GetNetworkTime does.
    EXPECT_EQ(ReceiveDateTime::InitialiseTime(), first);
    EXPECT_EQ(ReceiveDateTime::LocalInitialiseTime(), first.ToLocalTime());
    EXPECT_LE(SecondsApart(first, kServerTime), 1);
}

TEST(NtpPacketTest, TimestampConversionAndByteOrder) {
    // 3 913 056 000 s with half a second of fraction is 2024-01-01 00:00:00.500 UTC.
    DateTime t = NtpPacket::ToDateTime(uint64_t{3'913'056'000} << 32 | (uint64_t{1} << 31));
    // The upper 32 bits are seconds since 1900 and the lower 32 a binary fraction, so bit 31 alone
    // is half a second.
    EXPECT_EQ(t, *DateTime::FromDate(2024, 1, 1, 0, 0, 0, 500, DateTimeKind::Utc));
    EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(NtpPacket::ToDateTime(0).Year(), 1900);
    // The round trip can be exact because the time has no fraction of a second. The year matters
    // too: 32 bits of seconds since 1900 run out in 2036.
    EXPECT_EQ(NtpPacket::ToDateTime(*NtpPacket::FromDateTime(kServerTime)), kServerTime);
    // Only the low half is kept: 0x55667788 with its bytes reversed is 0x88776655.
    EXPECT_EQ(ReceiveDateTime::SwapEndianness(0x1122334455667788ull), 0x88776655u);
    auto request = NtpPacket::BuildRequest(0x0102030405060708ull);
    // 27 is 0x1b: version 3, client mode. The value passed in fills bytes 40 to 47, most
    // significant first, and CheckReply is given the same value to compare with the reply's echo.
    EXPECT_EQ(request[0], 27);
    EXPECT_EQ(request[40], 1);
    EXPECT_EQ(request[47], 8);
    std::string why;
    Bytes reply = test::FakeNtpServer::GoodReply(request, kServerTime);
    reply[0] = 0x24;  // version 4 is accepted too
    EXPECT_TRUE(NtpPacket::CheckReply(reply, 0x0102030405060708ull, why)) << why;
}

// A real NTP server (chrony serving its own clock at a local stratum) on a loopback port.
TEST_F(NetworkTimeTest, ARealServerOnLoopbackGivesTheTime) {
    const char* chronyd = "/usr/sbin/chronyd";
    // The daemon is optional, so its absence skips the test instead of failing it.
    if (::access(chronyd, X_OK) != 0) GTEST_SKIP() << "chronyd is not installed";
    // A writable array is needed because mkdtemp replaces the X characters in place.
    char folderPattern[] = "/tmp/skidway-chrony-XXXXXX";
    ASSERT_NE(::mkdtemp(folderPattern), nullptr);
    const std::filesystem::path folder = folderPattern;
    std::string error;
    uint16_t port;
    {
        auto probe = engine::UdpSocket::Bind(engine::Ipv4Address::Loopback(), 0, error);
        ASSERT_TRUE(probe);
        port = probe->LocalPort();
    }
    {
        std::ofstream conf(folder / "chrony.conf");
        // The local directive lets the daemon serve its own clock without any upstream source, and
        // a command port of 0 turns off its control channel.
        conf << "port " << port << "\nbindaddress 127.0.0.1\nallow 127.0.0.1\n"
             << "local stratum 8\ncmdport 0\npidfile " << (folder / "chronyd.pid").string() << "\n";
    }
    // Both paths are built before the fork, so the child needs no string building between fork and
    // exec.
    const std::string conf = (folder / "chrony.conf").string();
    const std::string log = (folder / "chronyd.log").string();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // execl returns only on failure. The child must then leave through _exit, or it would go on
    // running the test program as a second copy.
    if (child == 0) {
        int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        // -x: never touch the system clock. As root, chrony would drop to its own user,
        // which cannot read our folder; keep root then.
        if (::getuid() == 0) {
            ::execl(chronyd, chronyd, "-d", "-x", "-u", "root", "-f", conf.c_str(), nullptr);
        } else {
            ::execl(chronyd, chronyd, "-d", "-x", "-f", conf.c_str(), nullptr);
        }
        ::_exit(127);
    }
    engine::SetTimeServerOverride(engine::TimeServerAddress{"127.0.0.1", port});
    bool answered = false;
    DateTime got;
    // chrony answers "unsynchronised" for its first moments; ask until it serves.
    for (int attempt = 0; attempt < 40 && !answered; ++attempt) {
        int status = 0;
        // Without blocking, this notices a daemon that has already exited, so the loop does not
        // spend its remaining attempts on it.
        if (::waitpid(child, &status, WNOHANG) == child) break;
        // Without the reset, the back-off from the previous attempt could answer from the device
        // clock and no new request would be sent.
        ReceiveDateTime::Reset();
        got = ReceiveDateTime::GetNetworkTime();
        answered = ReceiveDateTime::LastSource() == ReceiveDateTime::Source::Network;
        if (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    ::kill(child, SIGTERM);
    ::waitpid(child, nullptr, 0);
    // The log is read before its folder is deleted, because the skip message below quotes it.
    std::string logText;
    {
        std::ifstream in(log);
        logText.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::error_code ignored;
    // The error code overload keeps a failed clean-up from throwing and so from deciding the
    // test's result.
    std::filesystem::remove_all(folder, ignored);
    // Checked only after the daemon has been stopped and the folder removed, since the skip leaves
    // the test at once.
    if (!answered) GTEST_SKIP() << "chronyd could not serve on loopback here:\n" << logText;
    // It serves this machine's own clock.
    EXPECT_LE(SecondsApart(got, DateTime::UtcNow()), 2);
}

}  // namespace
}  // namespace MobileGameSystems::LiveOps

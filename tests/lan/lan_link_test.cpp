/*
 * Drives the LAN transport classes over real loopback sockets, with the test playing the terminal
 * at the far end. Typically a test opens a listener, lets the class under test call it, accepts
 * the connection as the peer, and then checks return codes and the framed bytes that pass. The
 * link is shared by the whole process, so one object can see and close a link that another opened.
 * Where both ends must act at once, one of them runs on a second thread through std::async.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "lan_peer.h"
#include "linkengine/transport/ml_factory.h"
#include "linkengine/transport/ml_lan.h"
#include "linkengine/transport/ml_lan_socket.h"
#include "linkengine/transport/port_name.h"
#include "linkengine/transport/wake_up_port.h"
#include "support/scoped_env.h"

namespace {

using namespace lantest;

// The link is process-wide: every test starts and ends without one.
class LanLink : public ::testing::Test {
  protected:
    // A throwaway object can close whatever a failed test left open, since it reaches the same
    // link. The cancel flag is cleared too, so that it does not carry over into the next test.
    void TearDown() override {
        ML_IrDA any("127.0.0.1", 0);
        if (any.IsConnect()) any.Disconnect(0);
        lan::ClearCancel();
    }
};

// Runs fn on another thread and keeps calling Cancel on ml until fn has returned; a cancel that
// lands before the call has cleared its flags is simply repeated.
long CancelWhileRunning(MiddleLayer& ml, const std::function<long()>& fn) {
    // The 50 ms wait doubles as the pause between two cancels. The loop has no limit of its own,
    // so fn needs a time-out, such as the 20 seconds the callers use: a cancel that is ignored
    // then ends as a wrong result and not as a hang.
    auto result = std::async(std::launch::async, fn);
    while (result.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        ml.Cancel();
    }
    return result.get();
}

// One packet each way over an established link, then an orderly end.
void ExchangeAndClose(MiddleLayer& ml, int peer) {
    // A failing ASSERT leaves only this helper, not the test that called it, so callers use it as
    // their last step with a link.
    ASSERT_EQ(ml.IsConnect(), 1);
    const std::string out = Pattern(300, 1);
    // Send and Recv return the payload length without the header, hence 300 here and 1000 below.
    EXPECT_EQ(ml.Send(out.data(), static_cast<long>(out.size()), 2), 300);
    EXPECT_EQ(ReadPacket(peer), out);
    const std::string in = Pattern(1000, 2);
    ASSERT_TRUE(WriteAll(peer, Framed(in)));
    std::vector<char> buf(2048);
    ASSERT_EQ(ml.Recv(buf.data(), static_cast<long>(buf.size()), 2), 1000);
    EXPECT_EQ(std::string(buf.data(), 1000), in);
    ::shutdown(peer, SHUT_WR);
    // The peer has already shut its sending side, so Disconnect finds the end of the stream and
    // need not wait out its 2 seconds. The peer can still read, which SeesEnd relies on.
    EXPECT_EQ(ml.Disconnect(2), 0);
    EXPECT_EQ(ml.IsConnect(), 0);
    EXPECT_TRUE(SeesEnd(peer));
}

// Tells which side opens the connection, and so which side needs a listening socket: with PcCalls
// the peer listens first, with PcListens the class under test does.
enum class Way { PcCalls, PcListens, HandedIn };

// The table holds factories and not finished objects, because the port is known only once the test
// has picked one.
struct SetupCase {
    const char* name;
    std::function<std::unique_ptr<ML_IrDA>(uint16_t port)> make;
    bool use_connect;  // Connect, else Sniff
    Way way;
};

// LanLink already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class LanSetup : public LanLink, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(LanSetup, EachClassSetsUpTheLinkItsWay) {
    const SetupCase& c = GetParam();
    if (c.way == Way::PcCalls) {
        uint16_t port = 0;
        Fd listener = Listen(&port);
        ASSERT_TRUE(listener);
        auto ml = c.make(port);
        // The system completes the connection in the listener's queue, so this call can return
        // before Accept has run on the same thread.
        EXPECT_EQ(c.use_connect ? ml->Connect(2) : ml->Sniff(2), 0);
        Fd peer = Accept(listener.get());
        ASSERT_TRUE(peer);
        ExchangeAndClose(*ml, peer.get());
    } else {
        const uint16_t port = FreePort();
        auto ml = c.make(port);
        // The peer calls from another thread, as Connect or Sniff blocks this one until a caller
        // arrives.
        auto peer = std::async(std::launch::async, [port] { return Connect(port); });
        EXPECT_EQ(c.use_connect ? ml->Connect(3) : ml->Sniff(3), 0);
        Fd fd = peer.get();
        ASSERT_TRUE(fd);
        ExchangeAndClose(*ml, fd.get());
    }
}

// Turns one concrete class into a factory that returns the common base, so that the table can mix
// the classes. The address is fixed to loopback and the port is filled in by the test.
template <class T>
std::function<std::unique_ptr<ML_IrDA>(uint16_t)> Make() {
    return [](uint16_t port) { return std::make_unique<T>("127.0.0.1", port); };
}

// The same two calls act differently by class. ML_IrDA and ML_FastLan call out from Connect and
// listen from Sniff, ML_FastLanCl calls out from both, and ML_FastLanSv listens from both.
// ML_FastLanSv2 appears with Connect only, which calls out; its Sniff waits for a socket from
// StartLanSv and has tests further down.
INSTANTIATE_TEST_SUITE_P(
    Table, LanSetup,
    ::testing::Values(SetupCase{"IrDAConnect", Make<ML_IrDA>(), true, Way::PcCalls},
                      SetupCase{"IrDASniff", Make<ML_IrDA>(), false, Way::PcListens},
                      SetupCase{"FastLanConnect", Make<ML_FastLan>(), true, Way::PcCalls},
                      SetupCase{"FastLanSniff", Make<ML_FastLan>(), false, Way::PcListens},
                      SetupCase{"ClConnect", Make<ML_FastLanCl>(), true, Way::PcCalls},
                      SetupCase{"ClSniff", Make<ML_FastLanCl>(), false, Way::PcCalls},
                      SetupCase{"SvConnect", Make<ML_FastLanSv>(), true, Way::PcListens},
                      SetupCase{"SvSniff", Make<ML_FastLanSv>(), false, Way::PcListens},
                      SetupCase{"Sv2Connect", Make<ML_FastLanSv2>(), true, Way::PcCalls}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(LanLink, PacketsOfEverySizeBothWays) {
    uint16_t port = 0;
    Fd listener = Listen(&port);
    ML_FastLan ml("127.0.0.1", port);
    ASSERT_EQ(ml.Connect(2), 0);
    Fd peer = Accept(listener.get());
    ASSERT_TRUE(peer);
    std::vector<char> buf(2048);
    // Covers each length from the empty packet up to 2048, the size that GetMaxSendSize reports.
    // All of them share one link, so a byte too many or too few for one length would also upset
    // the packet after it.
    for (long n = 0; n <= 2048; ++n) {
        const std::string data = Pattern(static_cast<size_t>(n), static_cast<unsigned>(n));
        ASSERT_EQ(ml.Send(data.data(), n, 2), n);
        ASSERT_EQ(ReadPacket(peer.get()), data) << n;
        ASSERT_TRUE(WriteAll(peer.get(), Framed(data)));
        ASSERT_EQ(ml.Recv(buf.data(), 2048, 2), n);
        ASSERT_EQ(std::string(buf.data(), static_cast<size_t>(n)), data) << n;
    }
}

TEST_F(LanLink, ReceiverResynchronisesAndKeepsPacketsApart) {
    uint16_t port = 0;
    Fd listener = Listen(&port);
    ML_IrDA ml("127.0.0.1", port);
    ASSERT_EQ(ml.Connect(2), 0);
    Fd peer = Accept(listener.get());
    // Junk, a marker with a doubled first letter, then two packets in one write.
    ASSERT_TRUE(WriteAll(peer.get(), "junk\x01MLSxMMLSC" + Header(3).substr(4) + "abc" +
                                         Framed("second") + Framed("")));
    // In the stream above, "MLSx" breaks off at the x. The next M starts a marker, the second M
    // starts it again, and LSC completes it. substr(4) drops the marker from Header(3) and keeps
    // its four length bytes, so the first packet is the 3 bytes "abc".
    char buf[16];
    ASSERT_EQ(ml.Recv(buf, sizeof buf, 2), 3);
    EXPECT_EQ(std::string(buf, 3), "abc");
    ASSERT_EQ(ml.Recv(buf, sizeof buf, 2), 6);
    EXPECT_EQ(std::string(buf, 6), "second");
    // The last packet is empty: 0 here means a packet that arrived with no payload, not an error.
    EXPECT_EQ(ml.Recv(buf, sizeof buf, 2), 0);
}

TEST_F(LanLink, HeaderLargerThanTheBufferIsLinkDown) {
    uint16_t port = 0;
    Fd listener = Listen(&port);
    ML_IrDA ml("127.0.0.1", port);
    ASSERT_EQ(ml.Connect(2), 0);
    Fd peer = Accept(listener.get());
    ASSERT_TRUE(WriteAll(peer.get(), Framed(std::string(100, 'x'))));
    char area[64 + 16];
    // The area is 16 bytes longer than the 64 that Recv is told of. As the whole area must keep
    // its filler, the loop below shows that an announced length of 100 leads to no write, either
    // inside the buffer or behind it.
    std::memset(area, 0x55, sizeof area);
    EXPECT_EQ(ml.Recv(area, 64, 2), ML_LINKDOWN);
    for (size_t i = 0; i < sizeof area; ++i) ASSERT_EQ(area[i], 0x55) << i;
}

TEST_F(LanLink, PeerVanishingWhileReceiving) {
    const struct {
        std::string sent_before_close;
        long expected;
    } cases[] = {
        {"", ML_LINKDOWN},
        {"MLS", ML_LINKDOWN},
        {Header(100).substr(0, 6), ML_LINKDOWN},
        // A packet cut short by the close can never be completed either.
        {Header(100) + std::string(10, 'p'), ML_LINKDOWN},
    };
    // The peer goes away at four points: before any byte, inside the marker, after two of the four
    // length bytes, and after 10 of 100 payload bytes.
    for (const auto& c : cases) {
        uint16_t port = 0;
        Fd listener = Listen(&port);
        ML_IrDA ml("127.0.0.1", port);
        ASSERT_EQ(ml.Connect(2), 0);
        Fd peer = Accept(listener.get());
        ASSERT_TRUE(WriteAll(peer.get(), c.sent_before_close));
        peer.Reset();
        char buf[256];
        EXPECT_EQ(ml.Recv(buf, sizeof buf, 2), c.expected) << c.sent_before_close.size();
        // Gives up the shared link if it is still there, as the next round's Connect would answer
        // ML_INUSE otherwise.
        ml.Disconnect(0);
    }
}

// While the peer keeps the link, a packet whose rest does not come is late, not lost.
TEST_F(LanLink, PacketStoppingHalfWayWhileThePeerStaysTimesOut) {
    uint16_t port = 0;
    Fd listener = Listen(&port);
    ML_IrDA ml("127.0.0.1", port);
    ASSERT_EQ(ml.Connect(2), 0);
    Fd peer = Accept(listener.get());
    ASSERT_TRUE(WriteAll(peer.get(), Header(100) + std::string(10, 'p')));
    char buf[256];
    // These are the same bytes as in the last case above. Only the peer's open socket makes this
    // ML_TIMEOUT and not ML_LINKDOWN, so peer has to stay alive past the call.
    EXPECT_EQ(ml.Recv(buf, sizeof buf, 1), ML_TIMEOUT);
    EXPECT_EQ(ml.IsConnect(), 1);
}

TEST_F(LanLink, RecvWithNothingArrivingTimesOut) {
    uint16_t port = 0;
    Fd listener = Listen(&port);
    ML_IrDA ml("127.0.0.1", port);
    ASSERT_EQ(ml.Connect(2), 0);
    Fd peer = Accept(listener.get());
    ASSERT_TRUE(WriteAll(peer.get(), "MLSC"));  // an incomplete header does not help
    char buf[16];
    EXPECT_EQ(ml.Recv(buf, sizeof buf, 1), ML_TIMEOUT);
    EXPECT_EQ(ml.IsConnect(), 1);
}

// Calling out to a terminal that speaks first: its connect request may arrive before the call
// has settled on this side, and it is the session's first packet, not stale port data. Many
// rounds, as the terminal's bytes race the end of the call.
TEST_F(LanLink, CallingOutKeepsWhatTheTerminalSaysAsItTakesTheCall) {
    for (int round = 0; round < 200; ++round) {
        uint16_t port = 0;
        Fd listener = Listen(&port);
        ASSERT_TRUE(listener);
        const std::string first = Pattern(40, static_cast<unsigned>(round));
        auto peer = std::async(std::launch::async, [&] {
            Fd fd = Accept(listener.get());
            if (fd) WriteAll(fd.get(), Framed(first));
            // The descriptor goes back through the future, which keeps the connection open. If it
            // were closed here, the end of the stream would race the receive below.
            return fd;
        });
        ML_FastLanCl ml("127.0.0.1", port);
        ASSERT_EQ(ml.Sniff(2), 0);
        char buf[64];
        // Had the bytes been thrown away while the call settled, Recv would use up its 2 seconds
        // and return ML_TIMEOUT.
        ASSERT_EQ(ml.Recv(buf, sizeof buf, 2), 40) << "round " << round;
        EXPECT_EQ(std::string(buf, 40), first);
        Fd fd = peer.get();
        ml.Disconnect(0);
    }
}

TEST_F(LanLink, ConnectWhereNobodyListensIsNotFound) {
    // FreePort gives a number that nobody listens on. One call goes through ML_IrDA::Connect, the
    // other through ML_FastLanCl::Sniff, which sends no wake-up datagram; both have to report
    // ML_NOTFOUND and not ML_TIMEOUT.
    const uint16_t port = FreePort();
    ML_IrDA with_wake_up("127.0.0.1", port);
    EXPECT_EQ(with_wake_up.Connect(1), ML_NOTFOUND);
    ML_FastLanCl without("127.0.0.1", port);
    EXPECT_EQ(without.Sniff(1), ML_NOTFOUND);
    EXPECT_EQ(without.IsConnect(), 0);
}

TEST_F(LanLink, ConnectLaterFindsAListenerThatCameLate) {
    const uint16_t port = FreePort();
    ML_FastLan ml("127.0.0.1", port);
    auto peer = std::async(std::launch::async, [port] {
        // For the first 300 ms the port has no listener, so Connect has to try again within its 5
        // seconds. A single attempt would end as ML_NOTFOUND.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Fd listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        const int one = 1;
        ::setsockopt(listener.get(), SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a = Loopback(port);
        // An empty Fd carries a failed bind back to the test's own thread, where ASSERT_TRUE(fd)
        // reports it.
        if (::bind(listener.get(), reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return Fd();
        ::listen(listener.get(), 1);
        return Accept(listener.get(), 5000);
    });
    EXPECT_EQ(ml.Connect(5), 0);
    Fd fd = peer.get();
    ASSERT_TRUE(fd);
    ExchangeAndClose(ml, fd.get());
}

TEST_F(LanLink, InvalidAddressIsNotFound) {
    // Host names are not looked up, so "localhost" fails like a malformed address. "1.2.3" is a
    // short form that inet_aton would accept, so the case also pins down that four parts are
    // required.
    for (const char* address : {"", "999.1.1.1", "localhost", "1.2.3"}) {
        ML_FastLan ml(address, 7000);
        EXPECT_EQ(ml.Connect(1), ML_NOTFOUND) << address;
        EXPECT_EQ(ml.Sniff(1), ML_NOTFOUND) << address;
    }
}

TEST_F(LanLink, ListenWithNobodyCallingTimesOut) {
    ML_FastLanSv ml("127.0.0.1", FreePort());
    EXPECT_EQ(ml.Sniff(1), ML_TIMEOUT);
    EXPECT_EQ(ml.IsConnect(), 0);
}

TEST_F(LanLink, ListenOnAPortInUseFails) {
    uint16_t port = 0;
    Fd listener = Listen(&port);
    // The test's own listener holds the port, so Sniff cannot open one there. That is a failed
    // setup and not a wait that ran out, hence a different code from the test above.
    ML_FastLanSv ml("127.0.0.1", port);
    EXPECT_EQ(ml.Sniff(1), ML_FAILURE);
}

TEST_F(LanLink, ConnectWhileConnectedIsInUseAndLeavesTheLink) {
    uint16_t port = 0;
    Fd listener = Listen(&port);
    ML_FastLan ml("127.0.0.1", port);
    ASSERT_EQ(ml.Connect(2), 0);
    Fd peer = Accept(listener.get());
    EXPECT_EQ(ml.Connect(2), ML_INUSE);
    EXPECT_EQ(ml.Sniff(2), ML_INUSE);
    // Another object of another class is refused as well, because the link belongs to the process
    // and not to the object. The exchange at the end shows that three refusals have left it
    // working.
    ML_FastLanSv2 other("127.0.0.1", port);
    EXPECT_EQ(other.Sniff(2), ML_INUSE);
    ExchangeAndClose(ml, peer.get());
}

TEST_F(LanLink, OperationsWithoutALinkAreNotConnected) {
    ML_IrDA ml("127.0.0.1", 1);
    char buf[4] = {};
    EXPECT_EQ(ml.Send(buf, 4, 1), ML_NOTCONNECT);
    EXPECT_EQ(ml.Recv(buf, 4, 1), ML_NOTCONNECT);
    EXPECT_EQ(ml.Disconnect(1), ML_NOTCONNECT);
    // Without a link, the calls that move data or close it report ML_NOTCONNECT. The queries still
    // answer, and PreConnect in both forms and PreSniff give ML_TIMEOUT.
    EXPECT_EQ(ml.HasRecvData(), 0);
    EXPECT_EQ(ml.GetMaxSendSize(), 2048);
    EXPECT_EQ(ml.GetExpectedBaudRate(), 15);
    EXPECT_EQ(ml.GetInternalError(), nullptr);
    uint16_t value = 0;
    _HTVersionInfo version{};
    EXPECT_EQ(ml.PreConnect(&value, version, HXCOMM_DISCOVER_ONLY, 0), ML_TIMEOUT);
    EXPECT_EQ(ml.PreConnect(&value, 0, 0), ML_TIMEOUT);
    EXPECT_EQ(ml.PreSniff(), ML_TIMEOUT);
}

TEST_F(LanLink, CancelFromAnotherThreadEndsEachWait) {
    uint16_t port = 0;
    Fd listener = Listen(&port);
    {
        ML_FastLan ml("127.0.0.1", port);
        ASSERT_EQ(ml.Connect(2), 0);
        Fd peer = Accept(listener.get());
        char buf[16];
        // The 20 seconds are far longer than a cancel should take, and a wait that ran them out
        // would return ML_TIMEOUT, so the two endings cannot be confused.
        EXPECT_EQ(CancelWhileRunning(ml, [&] { return ml.Recv(buf, sizeof buf, 20); }),
                  ML_CANCELED);
        EXPECT_EQ(ml.IsConnect(), 1);  // a cancelled wait leaves the link up
        ExchangeAndClose(ml, peer.get());
    }
    // The other waits follow: listening for a caller, calling a port where nobody listens, and
    // waiting for a socket to be handed in.
    ML_FastLanSv listening("127.0.0.1", FreePort());
    EXPECT_EQ(CancelWhileRunning(listening, [&] { return listening.Sniff(20); }), ML_CANCELED);
    ML_FastLan calling("127.0.0.1", FreePort());
    EXPECT_EQ(CancelWhileRunning(calling, [&] { return calling.Connect(20); }), ML_CANCELED);
    ML_FastLanSv2 handed("127.0.0.1", 0);
    EXPECT_EQ(CancelWhileRunning(handed, [&] { return handed.Sniff(20); }), ML_CANCELED);
}

// A peer that stops reading stalls the sender in the middle of a packet; a cancel then must not
// leave half a packet in the stream, or the peer would read what follows as its rest.
TEST_F(LanLink, CancelDuringAStalledSendNeverTearsAPacket) {
    uint16_t port = 0;
    Fd listener = Listen(&port);
    ML_FastLan ml("127.0.0.1", port);
    ASSERT_EQ(ml.Connect(2), 0);
    Fd peer = Accept(listener.get());
    const std::string packet = Pattern(2048, 4);
    std::atomic<bool> stop{false};
    auto sender = std::async(std::launch::async, [&] {
        long r = 0;
        // The loop ends when stop is set or a Send gives anything but 2048. r keeps the last
        // result, so it is still 2048 if the loop stops between two packets.
        while (!stop && (r = ml.Send(packet.data(), 2048, 3)) == 2048) {
        }
        return r;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // socket buffers full by now
    // stop is set before the cancel. In the other order, a cancel that fell between two sends
    // could be cleared by the next one, and the loop would go on.
    stop = true;
    ml.Cancel();
    // Read everything the sender put on the wire: it must be whole packets only.
    std::string stream;
    char chunk[65536];
    for (;;) {
        // Waits for one byte, then takes whatever else is there without blocking. While the sender
        // runs, the wait is long because more may still come; once it has ended, a short silence
        // counts as the end of the stream.
        const auto got = ReadExact(
            peer.get(), 1,
            sender.wait_for(std::chrono::seconds(0)) == std::future_status::ready ? 300 : 3000);
        if (!got) break;
        stream += *got;
        const ssize_t n = ::recv(peer.get(), chunk, sizeof chunk, MSG_DONTWAIT);
        if (n > 0) stream.append(chunk, static_cast<size_t>(n));
    }
    const long last = sender.get();
    // Both endings are valid: reading frees the buffers, so the stalled packet may still get
    // through, or it is given up as cancelled.
    EXPECT_TRUE(last == 2048 || last == ML_CANCELED) << last;
    const std::string framed = Framed(packet);
    ASSERT_FALSE(stream.empty());
    // A framed packet is 8 + 2048 = 2056 bytes. A remainder would mean a partial packet at the
    // end, and the loop checks that an intact copy starts at each multiple of 2056.
    EXPECT_EQ(stream.size() % framed.size(), 0u) << "a packet was cut";
    for (size_t at = 0; at + framed.size() <= stream.size(); at += framed.size())
        EXPECT_EQ(stream.compare(at, framed.size(), framed), 0) << at;
}

TEST_F(LanLink, OrderlyCloseDeliversTheLastPacket) {
    uint16_t port = 0;
    Fd listener = Listen(&port);
    ML_FastLan ml("127.0.0.1", port);
    ASSERT_EQ(ml.Connect(2), 0);
    Fd peer = Accept(listener.get());
    const std::string last = Pattern(2048, 9);
    std::atomic<bool> peer_closed{false};
    // The peer is slow: it still sends something of its own after the PC has begun to close,
    // and only then reads the PC's last packet.
    auto far_end = std::async(std::launch::async, [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // This reply reaches the PC while it is closing. Closing a TCP socket with unread data can
        // send a reset, which may destroy the last packet before the peer has read it, so
        // Disconnect has to cope with late input.
        WriteAll(peer.get(), Framed("late reply"));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        auto got = ReadPacket(peer.get());
        const bool end = SeesEnd(peer.get());
        // Set before the shutdown that lets Disconnect finish, so the flag is already visible when
        // the main thread checks it.
        peer_closed = true;
        ::shutdown(peer.get(), SHUT_WR);
        return got == last && end;
    });
    ASSERT_EQ(ml.Send(last.data(), 2048, 2), 2048);
    EXPECT_EQ(ml.Disconnect(3), 0);
    EXPECT_TRUE(peer_closed) << "the close must wait for the peer's own close";
    EXPECT_TRUE(far_end.get());
    EXPECT_EQ(ml.IsConnect(), 0);
}

// A session packet whose type code (first u16, little-endian) is the given one.
std::string SessionPacket(uint16_t type, size_t n, unsigned seed) {
    std::string p = Pattern(n, seed);
    // Overwrites the first two bytes of the pattern, so n must be at least 2 and the length stays
    // n. Type 3 becomes the bytes 03 00.
    p[0] = static_cast<char>(type & 0xFF);
    p[1] = static_cast<char>(type >> 8);
    return p;
}

// Data blocks (types 3 and 8) wait for what this side does next; every other packet, a receive,
// 32 KiB of blocks and the close send them, in order and whole.
TEST_F(LanLink, DataBlocksGoOutWithWhatFollowsThem) {
    uint16_t port = 0;
    Fd listener = Listen(&port);
    ML_FastLan ml("127.0.0.1", port);
    ASSERT_EQ(ml.Connect(2), 0);
    Fd peer = Accept(listener.get());
    auto send = [&ml](const std::string& p) {
        return ml.Send(p.data(), static_cast<long>(p.size()), 2) == static_cast<long>(p.size());
    };

    // Held until the next packet that is not a block.
    const std::string block = SessionPacket(3, 2000, 1);
    const std::string result = SessionPacket(1, 8, 2);
    ASSERT_TRUE(send(block));
    EXPECT_FALSE(ReadExact(peer.get(), 1, 100)) << "a block went out alone";
    ASSERT_TRUE(send(result));
    // The block comes first although the other packet pushed it out: holding back must not change
    // the order.
    EXPECT_EQ(ReadPacket(peer.get()), block);
    EXPECT_EQ(ReadPacket(peer.get()), result);

    // Held until this side waits for the peer, which answers only once it has the block.
    const std::string deflated = SessionPacket(8, 1500, 3);
    ASSERT_TRUE(send(deflated));
    auto far_end = std::async(std::launch::async, [&] {
        const bool got = ReadPacket(peer.get()) == deflated;
        WriteAll(peer.get(), Framed("answer"));
        return got;
    });
    char buf[16];
    // If Recv waited without sending the block first, each side would wait for the other until the
    // 3 seconds were over. The 6 is the length of "answer".
    EXPECT_EQ(ml.Recv(buf, sizeof buf, 3), 6);
    EXPECT_TRUE(far_end.get());

    // A long run goes out in pieces of at most 32 KiB while it is still being sent.
    std::vector<std::string> run;
    for (unsigned i = 0; i < 40; ++i) run.push_back(SessionPacket(3, 2048, 10 + i));
    // A block takes 8 + 2048 = 2056 bytes on the wire. Fifteen make 30840, which fits in 32 KiB
    // (32768), but sixteen would make 32896. So by the sixteenth Send the first fifteen must have
    // gone out, and only those are read here.
    for (size_t i = 0; i < 16; ++i) ASSERT_TRUE(send(run[i]));
    for (size_t i = 0; i < 15; ++i) EXPECT_EQ(ReadPacket(peer.get(), 1000), run[i]) << i;
    for (size_t i = 16; i < run.size(); ++i) ASSERT_TRUE(send(run[i]));

    // The rest goes out at the close.
    far_end = std::async(std::launch::async, [&] {
        bool whole = true;
        // Starts at 15, the sixteenth block, which was sent above but not yet read. After a first
        // mismatch the && stops further reads.
        for (size_t i = 15; i < run.size(); ++i) whole = whole && ReadPacket(peer.get()) == run[i];
        whole = whole && SeesEnd(peer.get());
        ::shutdown(peer.get(), SHUT_WR);
        return whole;
    });
    EXPECT_EQ(ml.Disconnect(3), 0);
    EXPECT_TRUE(far_end.get());
}

TEST_F(LanLink, HasRecvDataSeesWaitingDataAndAPeerReset) {
    uint16_t port = 0;
    Fd listener = Listen(&port);
    ML_IrDA ml("127.0.0.1", port);
    ASSERT_EQ(ml.Connect(2), 0);
    Fd peer = Accept(listener.get());
    EXPECT_EQ(ml.HasRecvData(), 0);
    ASSERT_TRUE(WriteAll(peer.get(), Framed("x")));
    // Delivery over loopback takes a moment, so the state is polled for up to about a second (100
    // times 10 ms).
    for (int i = 0; i < 100 && !ml.HasRecvData(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(ml.HasRecvData(), 1);
    char buf[4];
    ASSERT_EQ(ml.Recv(buf, sizeof buf, 1), 1);
    // An abortive close by the peer.
    linger l{1, 0};
    ::setsockopt(peer.get(), SOL_SOCKET, SO_LINGER, &l, sizeof l);
    // With lingering on and a time of zero, this close sends a reset and not an orderly end.
    peer.Reset();
    for (int i = 0; i < 100 && ml.IsConnect(); ++i) {
        // The result is ignored; the call is made so that the link can notice the reset, which
        // IsConnect then reports.
        ml.HasRecvData();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(ml.IsConnect(), 0);
    // The peer ended the link: that is the link going down, not a link never made.
    EXPECT_EQ(ml.Send("y", 1, 1), ML_LINKDOWN);
    EXPECT_EQ(ml.Recv(buf, sizeof buf, 1), ML_LINKDOWN);
}

TEST_F(LanLink, HandedInSocketIsTakenByTheWaitingSniff) {
    uint16_t port = 0;
    Fd listener = Listen(&port);
    Fd terminal = Connect(port);
    Fd accepted = Accept(listener.get());
    ASSERT_TRUE(terminal && accepted);
    ML_FastLanSv2 ml("127.0.0.1", port);
    auto sniff = std::async(std::launch::async, [&] { return ml.Sniff(3); });
    // release ends the test's ownership, so the descriptor now belongs to the class and is not
    // closed twice. This call may come before Sniff has begun to wait; StartLanSv allows 3 s for
    // that, as the next test shows.
    ml.StartLanSv(static_cast<uint32_t>(accepted.release()));
    EXPECT_EQ(sniff.get(), 0);
    ExchangeAndClose(ml, terminal.get());
}

TEST_F(LanLink, HandedInSocketWithoutAWaitingSniffIsClosed) {
    uint16_t port = 0;
    Fd listener = Listen(&port);
    Fd terminal = Connect(port);
    Fd accepted = Accept(listener.get());
    ML_FastLanSv2 ml("127.0.0.1", port);
    ml.StartLanSv(static_cast<uint32_t>(accepted.release()));  // returns after 3 s
    EXPECT_EQ(ml.IsConnect(), 0);
    // Nobody took the socket, so StartLanSv has to close it, or the terminal would keep a
    // connection that no one serves.
    EXPECT_TRUE(SeesEnd(terminal.get(), 1000));
}

TEST_F(LanLink, WakeUpDatagramGoesBeforeEachCall) {
    // A port of its own (the terminal's fixed one may be taken on this machine, and other tests
    // calling out at the same time would reach it too).
    Fd udp(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    sockaddr_in at = Loopback(0);
    ASSERT_EQ(::bind(udp.get(), reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    socklen_t len = sizeof at;
    // Binding to port 0 lets the system choose. getsockname reads the choice back into at in
    // network order, hence the ntohs below.
    ASSERT_EQ(::getsockname(udp.get(), reinterpret_cast<sockaddr*>(&at), &len), 0);
    // Has to stay in scope until the last call, as the setting must be in force for both.
    sio_test::ScopedEnv wake_port("HXR_WAKEUP_PORT", std::to_string(ntohs(at.sin_port)));
    uint16_t port = 0;
    Fd listener = Listen(&port);
    ML_FastLanCl ml("127.0.0.1", port);
    ASSERT_EQ(ml.Sniff(2), 0);  // this way calls without a datagram
    ml.Disconnect(0);
    // Takes the first, finished connection out of the listener's queue before the second call.
    Fd dropped = Accept(listener.get());
    EXPECT_FALSE(ReadExact(udp.get(), 8, 100)) << "a call without wake-up sent a datagram";

    ASSERT_EQ(ml.Connect(2), 0);
    auto datagram = ReadExact(udp.get(), 8, 1000);
    ASSERT_TRUE(datagram);
    EXPECT_EQ(*datagram, std::string(8, '\0'));
}

TEST(WakeUpPort, SettingChoosesThePortAndAnythingElseKeepsTheTerminals) {
    const struct {
        std::optional<std::string> setting;
        uint16_t port;
    } cases[] = {
        {std::nullopt, lan::kWakeUpPort},
        {"40001", 40001},
        {"1", 1},
        {"65535", 65535},
        {"0", lan::kWakeUpPort},
        {"65536", lan::kWakeUpPort},
        {"", lan::kWakeUpPort},
        {"12ab", lan::kWakeUpPort},
        {"-5", lan::kWakeUpPort},
    };
    // The table covers both ends of the range, 1 and 65535, and the values just outside it. "12ab"
    // is refused as a whole and not read as 12, and a setting that is empty counts like one that
    // is absent.
    for (const auto& c : cases) {
        sio_test::ScopedEnv env("HXR_WAKEUP_PORT", c.setting);
        EXPECT_EQ(lan::WakeUpPort(), c.port) << c.setting.value_or("(unset)");
    }
}

TEST_F(LanLink, FactoryBuildsTheSocketClassesFromTheirTexts) {
    const struct {
        const char* text;
        bool (*is)(MiddleLayer*);
    } cases[] = {
        {"_HXSOCKSV127.0.0.1_9004",
         [](MiddleLayer* m) { return dynamic_cast<ML_FastLanSv*>(m) != nullptr; }},
        {"_HXSOCK127.0.0.1_9004",
         [](MiddleLayer* m) {
             // dynamic_cast also accepts derived classes, so the second condition rules out the
             // listening class for a text without SV.
             return dynamic_cast<ML_FastLan*>(m) != nullptr &&
                    dynamic_cast<ML_FastLanSv*>(m) == nullptr;
         }},
        {"_HXIRDA127.0.0.1_9004", [](MiddleLayer* m) { return typeid(*m) == typeid(ML_IrDA); }},
        {"_HXRF127.0.0.1_9004",
         [](MiddleLayer* m) { return dynamic_cast<ML_FastLanCl*>(m) != nullptr; }},
        {"_HXRFSV127.0.0.1_9004",
         [](MiddleLayer* m) { return dynamic_cast<ML_FastLanSv2*>(m) != nullptr; }},
    };
    // All these classes pass as ML_IrDA in a dynamic_cast, which is why the _HXIRDA case compares
    // typeid for the exact class. The text after the prefix splits at the underscore into address
    // and port.
    for (const auto& c : cases) {
        MiddleLayer* ml = CreateML(c.text);
        ASSERT_NE(ml, nullptr) << c.text;
        EXPECT_TRUE(c.is(ml)) << c.text;
        auto* lan = dynamic_cast<ML_IrDA*>(ml);
        ASSERT_NE(lan, nullptr);
        EXPECT_STREQ(lan->Address(), "127.0.0.1");
        EXPECT_EQ(lan->Port(), 9004);
        ML_Factory::Release(ml);
    }
}

TEST_F(LanLink, ReleaseClosesAnOpenLink) {
    uint16_t port = 0;
    Fd listener = Listen(&port);
    HXCOMM_HTInfo info{};
    info.cradle_type = HXCOMM_CRADLE_SOCK;
    info.port_no = port;
    // Ten bytes are the nine characters of the address and its terminating zero.
    std::memcpy(info.ip_address, "127.0.0.1", 10);
    MiddleLayer* ml = ML_Factory::Create(&info);
    ASSERT_NE(ml, nullptr);
    ASSERT_EQ(ml->Connect(2), 0);
    Fd peer = Accept(listener.get());
    ::shutdown(peer.get(), SHUT_WR);
    ML_Factory::Release(ml);
    EXPECT_TRUE(SeesEnd(peer.get(), 1000));
    // ml must not be used after Release, so a new object asks about the shared link instead.
    ML_IrDA probe("127.0.0.1", 0);
    EXPECT_EQ(probe.IsConnect(), 0);
}

}  // namespace

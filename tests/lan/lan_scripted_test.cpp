// The LAN link over a scripted network with a fake clock: countdowns, closes and cancels land at
// exact times, so each case runs in no real time and says exactly when the link gave up.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "lan_peer.h"
#include "linkengine/transport/lan_link.h"
#include "linkengine/transport/ml_lan.h"
#include "scripted_net.h"
#include "support/scoped_env.h"

namespace {

using lantest::Framed;
using lantest::Header;
using lantest::Pattern;
using lantest::ScriptedNet;

constexpr int kTerminalPort = 9000;
constexpr uint16_t kWakePort = 40000;

// A transport of each way over its own link on a scripted network.
template <class Transport>
struct Rig {
    ScriptedNet net;
    LanLink link{net, net};
    Transport ml{link, "127.0.0.1", kTerminalPort};
};

std::vector<std::string> Repeat(std::vector<std::string> round, int times) {
    std::vector<std::string> out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), round.begin(), round.end());
    return out;
}

// The calls of a set-up: wake-up datagrams and connects, in order.
std::vector<std::string> Calls(const ScriptedNet& net) {
    std::vector<std::string> out;
    for (const std::string& e : net.log())
        if (e.rfind("wake", 0) == 0 || e.rfind("connect", 0) == 0) out.push_back(e);
    return out;
}

struct RecvCase {
    const char* name;
    std::function<void(ScriptedNet&, MiddleLayer&)> script;
    long timeout;
    long result;
    std::string packet;  // what arrives when the result is a length
    int64_t min_ms;      // fake time the receive took
    int64_t max_ms;
};

void PrintTo(const RecvCase& c, std::ostream* os) {
    *os << c.name;
}

class ScriptedRecv : public ::testing::TestWithParam<RecvCase> {};

TEST_P(ScriptedRecv, EndsAsTheScriptSays) {
    const RecvCase& c = GetParam();
    Rig<ML_FastLan> rig;
    ASSERT_EQ(rig.ml.Connect(2), 0);
    c.script(rig.net, rig.ml);
    const int64_t start = rig.net.now();
    std::vector<char> buf(2048);
    EXPECT_EQ(rig.ml.Recv(buf.data(), static_cast<long>(buf.size()), c.timeout), c.result);
    const int64_t took = rig.net.now() - start;
    EXPECT_GE(took, c.min_ms);
    EXPECT_LE(took, c.max_ms);
    if (c.result >= 0) {
        EXPECT_EQ(std::string(buf.data(), static_cast<size_t>(c.result)), c.packet);
    }
    // A receive never closes the link itself, whatever its end.
    EXPECT_EQ(rig.ml.IsConnect(), 1);
}

const std::string kPacket = Pattern(300, 7);

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptedRecv,
    ::testing::Values(RecvCase{"StallInsideAPacketEndsAtTheCountdown",
                               [](ScriptedNet& net, MiddleLayer&) {
                                   net.Arrive(10, Header(100) + std::string(10, 'p'));
                               },
                               5, ML_TIMEOUT, "", 5000, 5000},
                      RecvCase{"CloseInsideAPacketIsLinkDown",
                               [](ScriptedNet& net, MiddleLayer&) {
                                   net.Arrive(10, Header(100) + std::string(10, 'p'));
                                   net.CloseAt(200);
                               },
                               5, ML_LINKDOWN, "", 200, 200},
                      RecvCase{"CancelBeforeTheFirstByte",
                               [](ScriptedNet& net, MiddleLayer& ml) {
                                   net.At(1500, [&ml] { ml.Cancel(); });
                                   net.Arrive(4000, Framed(kPacket));
                               },
                               20, ML_CANCELED, "", 1500, 2000},
                      RecvCase{"PacketInManyPieces",
                               [](ScriptedNet& net, MiddleLayer&) {
                                   const std::string framed = Framed(kPacket);
                                   for (size_t i = 0; i < framed.size(); ++i)
                                       net.Arrive(static_cast<int64_t>(i), framed.substr(i, 1));
                               },
                               2, 300, kPacket, 307, 307},
                      RecvCase{"TricklingPeerCannotStretchTheCountdown",
                               [](ScriptedNet& net, MiddleLayer&) {
                                   const std::string framed = Framed(kPacket);
                                   for (size_t i = 0; i < framed.size(); ++i)
                                       net.Arrive(static_cast<int64_t>(i) * 100,
                                                  framed.substr(i, 1));
                               },
                               3, ML_TIMEOUT, "", 3000, 3000}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ScriptedLan, TwoPacketsInOneReadComeOneByOne) {
    Rig<ML_FastLan> rig;
    ASSERT_EQ(rig.ml.Connect(2), 0);
    rig.net.Arrive(10, Framed("first") + Framed("second!"));
    char buf[16];
    ASSERT_EQ(rig.ml.Recv(buf, sizeof buf, 2), 5);
    EXPECT_EQ(std::string(buf, 5), "first");
    const int reads = rig.net.reads();
    const int64_t at = rig.net.now();
    ASSERT_EQ(rig.ml.Recv(buf, sizeof buf, 2), 7);
    EXPECT_EQ(std::string(buf, 7), "second!");
    EXPECT_EQ(rig.net.reads(), reads) << "the second packet was read with the first";
    EXPECT_EQ(rig.net.now(), at);
}

TEST(ScriptedLan, PeerCloseSeenWhileIdleIsLinkDown) {
    Rig<ML_FastLan> rig;
    ASSERT_EQ(rig.ml.Connect(2), 0);
    EXPECT_EQ(rig.ml.HasRecvData(), 0);
    rig.net.CloseAt(0);
    rig.net.SleepMs(5);
    EXPECT_EQ(rig.ml.HasRecvData(), 0);
    EXPECT_EQ(rig.ml.IsConnect(), 0);
    EXPECT_TRUE(rig.net.open().empty());
    char buf[4];
    EXPECT_EQ(rig.ml.Recv(buf, sizeof buf, 1), ML_LINKDOWN);
    EXPECT_EQ(rig.ml.Send("x", 1, 1), ML_LINKDOWN);
}

struct CallCase {
    const char* name;
    bool wake_up;         // Connect of ML_FastLan, else Sniff of ML_FastLanCl (no datagrams)
    int64_t answer_from;  // fake time the terminal starts to answer
    long timeout;
    long result;
    int attempts;
    int64_t took_ms;
};

void PrintTo(const CallCase& c, std::ostream* os) {
    *os << c.name;
}

class ScriptedCall : public ::testing::TestWithParam<CallCase> {};

// A refused call waits out its 1-second step and calls again on a fresh socket, with a wake-up
// datagram before every attempt, until the countdown ends.
TEST_P(ScriptedCall, CallsOncePerSecondUntilAnsweredOrOutOfTime) {
    const CallCase& c = GetParam();
    Rig<ML_FastLan> with;
    Rig<ML_FastLanCl> without;
    ScriptedNet& net = c.wake_up ? with.net : without.net;
    LanLink& link = c.wake_up ? with.link : without.link;
    net.AnswerFrom(c.answer_from);
    const int64_t start = net.now();
    sio_test::ScopedEnv wake_port("HXR_WAKEUP_PORT", std::to_string(kWakePort));
    EXPECT_EQ(c.wake_up ? with.ml.Connect(c.timeout) : without.ml.Sniff(c.timeout), c.result);
    EXPECT_EQ(net.now() - start, c.took_ms);
    const std::string connect = "connect " + std::to_string(kTerminalPort);
    const std::string wake = "wake " + std::to_string(kWakePort);
    EXPECT_EQ(Calls(net),
              c.wake_up ? Repeat({wake, connect}, c.attempts) : Repeat({connect}, c.attempts));
    // Nothing is left open but the connected stream.
    EXPECT_EQ(net.open().size(), c.result == 0 ? 1u : 0u);
    EXPECT_EQ(link.AnySocketOpen(), c.result == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptedCall,
    ::testing::Values(CallCase{"RefusedUntilTheCountdownEnds", true, ScriptedNet::kNever, 3,
                               ML_NOTFOUND, 3, 3000},
                      CallCase{"AnsweredOnTheThirdCall", true, 1500, 5, 0, 3, 2000},
                      CallCase{"WithoutWakeUpRefusedUntilTheCountdownEnds", false,
                               ScriptedNet::kNever, 2, ML_NOTFOUND, 2, 2000},
                      CallCase{"WithoutWakeUpAnsweredAtOnce", false, 0, 2, 0, 1, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ScriptedLan, CancelEndsACallBetweenAttempts) {
    Rig<ML_FastLan> rig;
    rig.net.AnswerFrom(ScriptedNet::kNever);
    rig.net.At(2500, [&rig] { rig.ml.Cancel(); });
    EXPECT_EQ(rig.ml.Connect(20), ML_CANCELED);
    EXPECT_EQ(rig.net.now(), 1'000'000 + 2500);
    EXPECT_TRUE(rig.net.open().empty());
}

// When this side speaks first, bytes waiting as the call goes through are stale; when the
// terminal does, they are its first packet.
TEST(ScriptedLan, BytesWaitingAtTheCallGoOnlyWhenThisSideSpeaksFirst) {
    char buf[16];
    Rig<ML_FastLan> ours;
    ours.net.Arrive(0, Framed("stale"));
    ASSERT_EQ(ours.ml.Connect(2), 0);
    EXPECT_EQ(ours.ml.Recv(buf, sizeof buf, 1), ML_TIMEOUT);

    Rig<ML_FastLanCl> peers;
    peers.net.Arrive(0, Framed("hello"));
    ASSERT_EQ(peers.ml.Sniff(2), 0);
    ASSERT_EQ(peers.ml.Recv(buf, sizeof buf, 1), 5);
    EXPECT_EQ(std::string(buf, 5), "hello");
}

TEST(ScriptedLan, ListenTakesTheCallerWhenItComes) {
    Rig<ML_FastLanSv> rig;
    rig.net.CallerAt(2300);
    EXPECT_EQ(rig.ml.Sniff(5), 0);
    EXPECT_EQ(rig.net.now(), 1'000'000 + 2300);
    EXPECT_EQ(rig.net.LogOf("listen"), std::vector<std::string>{"listen 9000"});
    EXPECT_EQ(rig.net.open().size(), 1u) << "only the accepted stream stays open";

    Rig<ML_FastLanSv> nobody;
    EXPECT_EQ(nobody.ml.Sniff(2), ML_TIMEOUT);
    EXPECT_EQ(nobody.net.now(), 1'000'000 + 2000);
    EXPECT_TRUE(nobody.net.open().empty());
}

// A peer that stops reading: the send ends at its countdown with part of the packet out, and the
// next send goes on where it stopped, so the peer reads whole packets.
TEST(ScriptedLan, StalledSendTimesOutAndTheNextSendCompletesThePacket) {
    Rig<ML_FastLan> rig;
    ASSERT_EQ(rig.ml.Connect(2), 0);
    const std::string one = Pattern(2000, 1);
    const std::string two = Pattern(500, 2);
    rig.net.SetRoom(100);
    const int64_t start = rig.net.now();
    EXPECT_EQ(rig.ml.Send(one.data(), 2000, 2), ML_TIMEOUT);
    EXPECT_EQ(rig.net.now() - start, 2000);
    EXPECT_EQ(rig.net.sent().size(), 100u);
    rig.net.SetRoom(1 << 20);
    EXPECT_EQ(rig.ml.Send(two.data(), 500, 2), 500);
    EXPECT_EQ(rig.net.sent(), Framed(one) + Framed(two));
}

// A cancel before the first byte of a packet drops the packet; nothing of it goes out later.
TEST(ScriptedLan, CancelBeforeTheFirstByteOfASendDropsThePacket) {
    Rig<ML_FastLan> rig;
    ASSERT_EQ(rig.ml.Connect(2), 0);
    rig.net.SetRoom(0);
    rig.net.At(300, [&rig] { rig.ml.Cancel(); });
    EXPECT_EQ(rig.ml.Send("dropped", 7, 10), ML_CANCELED);
    EXPECT_LE(rig.net.now() - 1'000'000, 400);
    rig.net.SetRoom(1 << 20);
    EXPECT_EQ(rig.ml.Send("kept", 4, 2), 4);
    EXPECT_EQ(rig.net.sent(), Framed("kept"));
}

// The close sends what is held, shuts sending down, waits for the peer's own close and closes
// with the rest of the countdown as linger time.
TEST(ScriptedLan, OrderlyCloseSendsWhatIsHeldAndWaitsForThePeer) {
    Rig<ML_FastLan> rig;
    ASSERT_EQ(rig.ml.Connect(2), 0);
    std::string block = Pattern(600, 3);
    block[0] = 3;  // a data block: held for what follows it
    block[1] = 0;
    ASSERT_EQ(rig.ml.Send(block.data(), 600, 2), 600);
    EXPECT_TRUE(rig.net.sent().empty());
    rig.net.CloseAt(1700);
    const int64_t start = rig.net.now();
    EXPECT_EQ(rig.ml.Disconnect(4), 0);
    EXPECT_EQ(rig.net.now() - start, 1700);
    EXPECT_EQ(rig.net.sent(), Framed(block));
    const std::vector<std::string> tail(rig.net.log().end() - 2, rig.net.log().end());
    EXPECT_EQ(tail, (std::vector<std::string>{"shutdown-send", "close-linger 3"}));
    EXPECT_TRUE(rig.net.open().empty());
    EXPECT_EQ(rig.ml.IsConnect(), 0);
}

}  // namespace

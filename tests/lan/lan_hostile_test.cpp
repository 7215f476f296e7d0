// A peer that trickles or garbles cannot stretch a receive or a close past its time-out.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "lan_peer.h"
#include "linkengine/transport/ml_lan.h"
#include "support/hostile_peer.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace ts = testsupport;

constexpr long kTimeout = 2;
// Each hostile script runs far longer than the time-out; the bound leaves room for a loaded
// machine but stays well below the script's length.
constexpr int kScriptMs = 9000;
constexpr auto kBound = 6s;

struct HostileCase {
    const char* name;
    ts::HostilePeer::Script script;
};

class LanHostile : public ::testing::TestWithParam<HostileCase> {
  protected:
    void TearDown() override {
        ML_IrDA any("127.0.0.1", 0);
        if (any.IsConnect()) any.Disconnect(0);
    }

    // The PC waits on a free port while the peer calls with the case's script.
    std::unique_ptr<ts::HostilePeer> Accept(ML_IrDA& ml) {
        auto peer = ts::HostilePeer::Calling(ml.Port(), GetParam().script);
        EXPECT_EQ(ml.Sniff(5), 0);
        return peer;
    }
};

TEST_P(LanHostile, ReceiveEndsWithItsTimeout) {
    ML_IrDA ml("127.0.0.1", static_cast<int>(lantest::FreePort()));
    auto peer = Accept(ml);
    std::vector<char> buf(2048);
    const auto start = Clock::now();
    EXPECT_EQ(ml.Recv(buf.data(), static_cast<long>(buf.size()), kTimeout), ML_TIMEOUT);
    EXPECT_LT(Clock::now() - start, kBound);
}

TEST_P(LanHostile, CloseEndsWithItsTimeout) {
    ML_IrDA ml("127.0.0.1", static_cast<int>(lantest::FreePort()));
    auto peer = Accept(ml);
    const auto start = Clock::now();
    EXPECT_EQ(ml.Disconnect(kTimeout), 0);
    EXPECT_LT(Clock::now() - start, kBound);
    EXPECT_EQ(ml.IsConnect(), 0);
}

// A whole packet, one byte every half second (9 s in all).
std::string Slow() {
    return ts::Framed(std::string(10, 'p'));
}

INSTANTIATE_TEST_SUITE_P(
    Peers, LanHostile,
    ::testing::Values(HostileCase{"TricklesAPacket", {ts::Trickle(Slow(), kScriptMs / 18)}},
                      HostileCase{"StreamsJunk", {ts::Junk(kScriptMs)}},
                      HostileCase{"TricklesJunkBeforeAHeader",
                                  {ts::Trickle(std::string(9, 'x') + Slow(), kScriptMs / 27)}},
                      HostileCase{"SendsAHeaderThenStalls",
                                  {ts::Send(ts::Framed(std::string(100, 'p')).substr(0, 20)),
                                   ts::Hold(kScriptMs)}}),
    [](const auto& p) { return std::string(p.param.name); });

// Bytes that keep coming do not end a packet that has arrived in time.
TEST(LanHostileBytes, APacketInTimeStillArrives) {
    ML_IrDA ml("127.0.0.1", static_cast<int>(lantest::FreePort()));
    auto peer = ts::HostilePeer::Calling(
        ml.Port(),
        {ts::Trickle("xyMLMMLSC", 50), ts::Send(ts::Framed("hello").substr(4)), ts::Junk(3000)});
    ASSERT_EQ(ml.Sniff(5), 0);
    std::vector<char> buf(2048);
    ASSERT_EQ(ml.Recv(buf.data(), static_cast<long>(buf.size()), kTimeout), 5);
    EXPECT_EQ(std::string(buf.data(), 5), "hello");
    ml.Disconnect(0);
}

}  // namespace

// The client agent against a terminal that accepts the call, then only stalls, trickles or
// garbles: the caller's time-out ends the request, not the proxy's last-resort wait.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "agent_harness.h"
#include "linkengine/session/comm_proxy.h"
#include "support/hostile_peer.h"

namespace agenttest {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace ts = testsupport;

constexpr uint32_t kTimeout = 3;
// The proxy gives up on its own after 2 x 3 + 10 s; the request must end well before that.
constexpr auto kBound = 10s;
constexpr int kLongMs = 40000;

std::string Repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

struct StallCase {
    const char* name;
    ts::PeerStep after_request;
};

class ClientStalledByTerminal : public ::testing::TestWithParam<StallCase> {};

TEST_P(ClientStalledByTerminal, RequestEndsWithTheCallersTimeout) {
    TempDir dir;
    auto peer = ts::HostilePeer::Accepting({ts::Read(10000),
                                            ts::Send(ts::Framed(ts::ConnectAnswer("EVIL"))),
                                            ts::Read(10000), GetParam().after_request});
    ASSERT_GT(peer->port(), 0);
    HXCOMM_HTInfo ht = SocketPort(HXCOMM_CRADLE_SOCK, peer->port());
    HXCOMM_Param param = Folders(dir.path(), dir.path());
    CommProxy proxy(&ht, &param, nullptr);
    ASSERT_EQ(proxy.Connect(5), HXCOMM_OK);

    const auto start = Clock::now();
    EXPECT_EQ(proxy.RemoveFile("\\a.txt", kTimeout), HXCOMM_TIMEOUT);
    EXPECT_LT(Clock::now() - start, kBound);
    EXPECT_EQ(peer->Packets().size(), 2u) << "the request reached the terminal";
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, ClientStalledByTerminal,
    ::testing::Values(
        StallCase{"Junk", ts::Junk(kLongMs)},
        // A keep-alive every 100 ms.
        StallCase{"KeepAlives",
                  ts::Trickle(Repeated(ts::Framed(std::string("\x02\x00", 2)), 400), 10)},
        // A well-formed answer, one byte every half second (8 s in all).
        StallCase{
            "AnswerByteByByte",
            ts::Trickle(ts::Framed(std::string("\x01\x00\x00\x00\x00\x00\x00\x00", 8)), 500)}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace agenttest

// A hostile terminal against the listener: a bad first packet ends its own session only, a slow
// or garbling one is let go after the time-outs, and a well-behaved terminal that calls
// meanwhile is served once it has gone.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "agent_harness.h"
#include "agents/listener/listen_cycle.h"
#include "linkengine/session/comm_proxy.h"
#include "linkengine/session/comm_server.h"
#include "linkengine/transport/ml_lan.h"
#include "support/hostile_peer.h"

namespace agenttest {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace ts = testsupport;

class ListenerHostileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        send_ = dir_.path() / "send";
        recv_ = dir_.path() / "recv";
        fs::create_directories(send_);
        fs::create_directories(recv_);
        WriteFile(dir_.path() / "good.txt", "from a well-behaved terminal");
    }

    // hxrterm calling the PC on port and sending good.txt; started at once, waited for later.
    std::unique_ptr<Process> CallAndPut(int port, const std::string& tag, int timeout = 30) {
        return std::make_unique<Process>(
            "hxrterm",
            std::vector<std::string>{"call", "tcp:127.0.0.1:" + std::to_string(port), "--name",
                                     "GOOD", "--timeout", std::to_string(timeout), "put",
                                     (dir_.path() / "good.txt").string(), "good.txt"},
            dir_.path(), tag);
    }
    bool GoodArrived() const {
        return ReadFile(recv_ / "good.txt") == "from a well-behaved terminal";
    }

    TempDir dir_;
    fs::path send_, recv_;
};

struct BadFirst {
    const char* name;
    std::string packet;
};

class ListenerBadFirstPacket : public ListenerHostileTest,
                               public ::testing::WithParamInterface<BadFirst> {};

TEST_P(ListenerBadFirstPacket, EndsThatSessionAndListeningGoesOn) {
    const int port = FreePort();
    EventWindow events;
    HXCOMM_HTInfo ht = SocketPort(HXCOMM_CRADLE_SOCKSV, port);
    HXCOMM_Param param = Folders(send_, recv_, events.hwnd(), EventWindow::kMessage);
    CommProxy proxy(&ht, &param, nullptr);
    ASSERT_EQ(proxy.Listen(0), HXCOMM_OK);
    ASSERT_TRUE(events.WaitFor(1, 10s));
    ASSERT_TRUE(PumpUntil([&] { return WaitListening(port, 20ms); }, 10s));

    auto peer =
        ts::HostilePeer::Calling(port, {ts::Send(ts::Framed(GetParam().packet)), ts::Hold(10000)});
    // The event says what happened, and the agent listens again.
    ASSERT_TRUE(events.WaitFor(3, CommServer::kBadFirstPacket, 15s));
    EXPECT_EQ(events.Count(3, HXCOMM_OTHER), 0u);
    EXPECT_TRUE(peer->WaitDone(10s));
    EXPECT_TRUE(peer->PcClosed());
    ASSERT_TRUE(PumpUntil([&] { return events.Count(1) == 2; }, 10s));

    // Right after it, a well-behaved terminal is served.
    auto good = CallAndPut(port, "good");
    EXPECT_EQ(good->Wait(30s, true), 0) << good->Err();
    EXPECT_TRUE(GoodArrived());
    EXPECT_EQ(proxy.StopListening(), HXCOMM_OK);
}

INSTANTIATE_TEST_SUITE_P(
    Packets, ListenerBadFirstPacket,
    ::testing::Values(BadFirst{"CutConnect", std::string("\x20\x00\x00\x01\xf3", 5)},
                      BadFirst{"NameLengthMinusOne",
                               std::string("\x20\x00\x00\x01\x00\x08\0\0\0\0\0\0\0\xff\xff\xff\xff",
                                           17)}),
    [](const auto& p) { return std::string(p.param.name); });

// The listener's loop in this process, with short waits, reporting what its cycles gave.
class LoopRun : public agents::ListenHooks {
  public:
    static constexpr agents::ListenTimes kTimes{2, 3};

    explicit LoopRun(int port, const fs::path& send, const fs::path& recv)
        : ml_("127.0.0.1", port),
          server_(&ml_, nullptr),
          send_(send.string()),
          recv_(recv.string()) {
        server_.NotifyDefaultPath(send_.c_str(), recv_.c_str());
        thread_ = std::thread([this] {
            agents::ListenCycle cycle(server_, *this, kTimes);
            bool stop = false;
            while (!stop && !quit_) {
                const HXCOMM_RESULT r = cycle.Run(&stop);
                std::lock_guard lock(mu_);
                results_.push_back(r);
                stopped_ = stop;
            }
        });
    }
    ~LoopRun() override {
        quit_ = true;
        server_.StopForce();
        thread_.join();
        if (ml_.IsConnect()) ml_.Disconnect(0);
    }
    std::vector<HXCOMM_RESULT> Results() {
        std::lock_guard lock(mu_);
        return results_;
    }
    bool Stopped() {
        std::lock_guard lock(mu_);
        return stopped_;
    }

    void Text(const char*) override {}
    void Listening() override {}
    void Accepted(const char*) override {}
    void Served() override {}
    void Pause(int ms) override {
        for (int waited = 0; waited < ms && !quit_; waited += 50) std::this_thread::sleep_for(50ms);
    }

  private:
    ML_IrDA ml_;
    CommServer server_;
    std::string send_, recv_;
    std::atomic<bool> quit_{false};
    std::thread thread_;
    std::mutex mu_;
    std::vector<HXCOMM_RESULT> results_;
    bool stopped_ = false;
};

struct SlowPeer {
    const char* name;
    ts::HostilePeer::Script script;
};

class ListenerSlowPeer : public ListenerHostileTest,
                         public ::testing::WithParamInterface<SlowPeer> {};

// The peer would go on for 40 s; with waits of 2 and 3 s and the 5-s close it is let go within
// about 10 s, and the terminal calling meanwhile (for up to 30 s) gets through.
TEST_P(ListenerSlowPeer, IsLetGoAndACallerMeanwhileIsServed) {
    const int port = FreePort();
    LoopRun loop(port, send_, recv_);
    ASSERT_TRUE(WaitListening(port, 10s));
    auto peer = ts::HostilePeer::Calling(port, GetParam().script);
    ASSERT_TRUE(PumpUntil([&] { return peer->Connected(); }, 10s));

    auto good = CallAndPut(port, "meanwhile");
    EXPECT_EQ(good->Wait(40s), 0) << good->Err();
    EXPECT_TRUE(GoodArrived());
    // The peer notices the close at its next byte, which may come after the caller is done.
    EXPECT_TRUE(PumpUntil([&] { return peer->PcClosed(); }, 5s));
    EXPECT_LT(peer->HeldFor(), 20s);
    EXPECT_FALSE(loop.Stopped());
}

constexpr int kLongMs = 40000;

INSTANTIATE_TEST_SUITE_P(
    Peers, ListenerSlowPeer,
    ::testing::Values(
        SlowPeer{"JunkAfterConnect",
                 {ts::Send(ts::Framed(ts::ConnectRequest("EVIL"))), ts::Read(), ts::Junk(kLongMs)}},
        SlowPeer{"PacketByteByByteAfterConnect",
                 {ts::Send(ts::Framed(ts::ConnectRequest("EVIL"))), ts::Read(),
                  ts::Trickle(ts::Framed(std::string(80, '\x04')), 500)}},
        SlowPeer{"ConnectByteByByte",
                 {ts::Trickle(ts::Framed(ts::ConnectRequest(std::string(60, 'S').c_str())), 500)}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace agenttest

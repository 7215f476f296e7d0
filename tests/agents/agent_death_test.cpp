// Agents that die under the proxy (kill -9): the proxy notices through the process descriptor,
// reaps the agent and tells an asynchronous caller HXCOMM_NETDOWN at once, where it used to
// wait for an answer that could not come.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "agent_harness.h"
#include "linkengine/session/comm_proxy.h"

namespace agenttest {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Generous: the end is seen within milliseconds; before, it took a minute or never came.
constexpr auto kNoticeLimit = 5s;

// Reaped: not even a zombie is left of the process.
bool Reaped(pid_t pid) {
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

class AgentDeathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = dir_.path() / "terminal";
        send_ = dir_.path() / "send";
        recv_ = dir_.path() / "recv";
        for (const fs::path& p : {root_, send_, recv_}) fs::create_directories(p);
    }

    // Kills the agent of proxy and waits for the event `code` with HXCOMM_NETDOWN; the time
    // it took.
    static Clock::duration KillAndAwait(CommProxy& proxy, EventWindow& events, uint64_t code) {
        const pid_t agent = proxy.AgentPid();
        EXPECT_GT(agent, 0);
        const auto began = Clock::now();
        EXPECT_EQ(::kill(agent, SIGKILL), 0);
        EXPECT_TRUE(events.WaitFor(code, HXCOMM_NETDOWN, 30s)) << "no end reported";
        const auto took = Clock::now() - began;
        EXPECT_TRUE(Reaped(agent)) << "the dead agent is left as a zombie";
        EXPECT_TRUE(proxy.AgentEnded());
        EXPECT_EQ(proxy.IsConnect(), 0);
        return took;
    }

    TempDir dir_;
    fs::path root_, send_, recv_;
};

struct ListenerCase {
    const char* name;
    bool in_session;  // killed while a terminal is served, else while waiting for one
};

TEST_F(AgentDeathTest, KilledListenerEndsListeningAtOnceAndCanListenAgain) {
    for (const ListenerCase c : {ListenerCase{"waiting", false}, ListenerCase{"serving", true}}) {
        SCOPED_TRACE(c.name);
        EventWindow events;
        const int port = FreePort();
        HXCOMM_HTInfo ht = SocketPort(HXCOMM_CRADLE_SOCKSV, port);
        HXCOMM_Param param = Folders(send_, recv_, events.hwnd(), EventWindow::kMessage);
        CommProxy proxy(&ht, &param, nullptr);
        ASSERT_EQ(proxy.Listen(0), HXCOMM_OK);
        ASSERT_TRUE(events.WaitFor(1, 10s));

        std::unique_ptr<Process> caller;
        if (c.in_session) {
            WriteFile(dir_.path() / "big.bin", RandomBytes(40 << 20, 8));
            ASSERT_TRUE(PumpUntil([&] { return WaitListening(port, 20ms); }, 10s));
            caller = std::make_unique<Process>(
                "hxrterm",
                std::vector<std::string>{"call", "tcp:127.0.0.1:" + std::to_string(port), "--name",
                                         "CALLER", "put", (dir_.path() / "big.bin").string(),
                                         "big.bin"},
                dir_.path(), std::string("caller-") + c.name);
            ASSERT_TRUE(events.WaitFor(2, 20s)) << caller->Err();
        }
        EXPECT_LT(KillAndAwait(proxy, events, 3), kNoticeLimit);
        EXPECT_FALSE(fs::exists(recv_ / "big.bin"));

        // The handle is over; listening again starts a new agent that serves.
        const size_t started = events.Count(1);
        ASSERT_EQ(proxy.Listen(0), HXCOMM_OK);
        EXPECT_FALSE(proxy.AgentEnded());
        ASSERT_TRUE(PumpUntil([&] { return events.Count(1) > started; }, 10s));
        const pid_t second = proxy.AgentPid();
        EXPECT_EQ(proxy.StopListening(), HXCOMM_OK);
        EXPECT_TRUE(Reaped(second));
    }
}

TEST_F(AgentDeathTest, KilledClientAgentEndsTheRunningGetAtOnceAndKeepsTheOldFile) {
    EventWindow events;
    Terminal term(root_, "TERM10", dir_.path());
    ASSERT_TRUE(term.ready()) << term.Err();
    WriteFile(root_ / "big.bin", RandomBytes(40 << 20, 9));
    WriteFile(recv_ / "big.bin", "the old file");
    HXCOMM_HTInfo ht = SocketPort(HXCOMM_CRADLE_SOCK, term.port());
    HXCOMM_Param param = Folders(send_, recv_, events.hwnd(), EventWindow::kMessage);
    CommProxy proxy(&ht, &param, nullptr);
    ASSERT_EQ(proxy.Connect(10), HXCOMM_WOULDBLOCK);
    ASSERT_TRUE(events.WaitFor(4, HXCOMM_OK, 20s));

    ASSERT_EQ(proxy.GetFile("\\big.bin", "big.bin", 30), HXCOMM_WOULDBLOCK);
    // Killed in the middle of the data phase: progress has been reported.
    ASSERT_TRUE(PumpUntil([&] { return !events.progress().empty(); }, 20s));
    EXPECT_LT(KillAndAwait(proxy, events, 6), kNoticeLimit);
    EXPECT_EQ(events.Count(6), 1u) << "one end for one request";

    EXPECT_EQ(ReadFile(recv_ / "big.bin"), "the old file");
    EXPECT_EQ(Names(recv_), std::vector<std::string>{"big.bin"}) << "a partial file stayed";
    // Later requests fail at once, without an event.
    EXPECT_EQ(proxy.GetFile("\\big.bin", "big.bin", 30), HXCOMM_NETDOWN);
    plat::msg::PumpPending();
    EXPECT_EQ(events.Count(6), 1u);
}

TEST_F(AgentDeathTest, KilledIdleClientAgentReportsNothingButFailsTheNextRequest) {
    EventWindow events;
    Terminal term(root_, "TERM11", dir_.path());
    ASSERT_TRUE(term.ready()) << term.Err();
    HXCOMM_HTInfo ht = SocketPort(HXCOMM_CRADLE_SOCK, term.port());
    HXCOMM_Param param = Folders(send_, recv_, events.hwnd(), EventWindow::kMessage);
    CommProxy proxy(&ht, &param, nullptr);
    ASSERT_EQ(proxy.Connect(10), HXCOMM_WOULDBLOCK);
    ASSERT_TRUE(events.WaitFor(4, HXCOMM_OK, 20s));

    const pid_t agent = proxy.AgentPid();
    ASSERT_EQ(::kill(agent, SIGKILL), 0);
    ASSERT_TRUE(PumpUntil([&] { return proxy.AgentEnded(); }, 10s));
    EXPECT_TRUE(Reaped(agent));
    // The request that had ended already got its one event; nothing else is made up.
    PumpUntil([] { return false; }, 200ms);
    EXPECT_EQ(events.Codes(), std::vector<uint64_t>{4});
    EXPECT_EQ(proxy.RemoveFile("x.txt", 5), HXCOMM_NETDOWN);

    // Connecting again starts a new agent.
    ASSERT_EQ(proxy.Connect(10), HXCOMM_WOULDBLOCK);
    ASSERT_TRUE(events.WaitFor(4, HXCOMM_OK, 20s));
    EXPECT_NE(proxy.AgentPid(), agent);
}

TEST_F(AgentDeathTest, KilledClientAgentEndsASynchronousGetWithoutTheFiveSecondWait) {
    Terminal term(root_, "TERM12", dir_.path());
    ASSERT_TRUE(term.ready()) << term.Err();
    WriteFile(root_ / "big.bin", RandomBytes(40 << 20, 10));
    HXCOMM_HTInfo ht = SocketPort(HXCOMM_CRADLE_SOCK, term.port());
    HXCOMM_Param param = Folders(send_, recv_);
    CommProxy proxy(&ht, &param, nullptr);
    ASSERT_EQ(proxy.Connect(10), HXCOMM_OK);

    const pid_t agent = proxy.AgentPid();
    std::thread killer([&] {
        const auto end = Clock::now() + 20s;
        while ((proxy.IsConnect() & 4) == 0 && Clock::now() < end) {
            std::this_thread::sleep_for(1ms);
        }
        std::this_thread::sleep_for(20ms);
        ::kill(agent, SIGKILL);
    });
    const auto began = Clock::now();
    const HXCOMM_RESULT r = proxy.GetFile("\\big.bin", "big.bin", 30);
    const auto took = Clock::now() - began;
    killer.join();
    EXPECT_EQ(r, HXCOMM_NETDOWN);
    // The kill comes a few milliseconds into the request; a finished transfer would be
    // HXCOMM_OK. The old wait ran 5 s after the end.
    EXPECT_LT(took, 4s);
    EXPECT_TRUE(Reaped(agent));
    EXPECT_TRUE(Names(recv_).empty());
}

}  // namespace
}  // namespace agenttest

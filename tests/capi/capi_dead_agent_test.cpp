// Handles whose agent process was killed (kill -9), seen through the C interface: the end is
// posted at once, hxcommIsConnect says HXCOMM_NETDOWN, and the same handle connects or listens
// again without being stopped first.
#include <gtest/gtest.h>
#include <hxcomm.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "capi_fixture.h"

namespace capitest {
namespace {

using namespace std::chrono_literals;
using agenttest::EventWindow;
using agenttest::PumpUntil;
using agenttest::Terminal;

// This process's children running `program`.
std::vector<pid_t> Children(const std::string& program) {
    std::vector<pid_t> found;
    for (const auto& task : fs::directory_iterator("/proc/self/task")) {
        std::ifstream list(task.path() / "children");
        for (pid_t child; list >> child;) {
            std::ifstream comm("/proc/" + std::to_string(child) + "/comm");
            std::string name;
            std::getline(comm, name);
            if (name == program) found.push_back(child);
        }
    }
    return found;
}

// Kills the one agent of that program; false when there is not exactly one.
bool KillTheAgent(const std::string& program) {
    const std::vector<pid_t> agents = Children(program);
    return agents.size() == 1 && ::kill(agents[0], SIGKILL) == 0;
}

using CapiDeadAgentTest = CapiTest;

TEST_F(CapiDeadAgentTest, KilledListenerInASessionEndsTheHandleWhichListensAgain) {
    EventWindow events;
    const int port = agenttest::FreePort();
    HXCOMM_HTInfo ht = TcpPort(HXCOMM_CRADLE_SOCKSV, port);
    HXCOMM_Param param = Param(events.hwnd(), EventWindow::kMessage);
    const HXCOMM_HANDLE h = hxcommCreateHTHandle(&ht, &param);
    ASSERT_NE(h, 0u);
    ASSERT_EQ(hxcommListen(h), HXCOMM_OK);
    ASSERT_TRUE(events.WaitFor(1, 10s));
    ASSERT_TRUE(PumpUntil([&] { return agenttest::WaitListening(port, 20ms); }, 10s));

    agenttest::WriteFile(dir_.path() / "big.bin", agenttest::RandomBytes(40 << 20, 12));
    agenttest::Process caller("hxrterm",
                              {"call", "tcp:127.0.0.1:" + std::to_string(port), "--name", "CALLER",
                               "put", (dir_.path() / "big.bin").string(), "big.bin"},
                              dir_.path(), "caller");
    ASSERT_TRUE(events.WaitFor(2, 20s)) << caller.Err();
    ASSERT_EQ(hxcommIsConnect(h), 2);

    ASSERT_TRUE(KillTheAgent("HxrLinkListener"));
    ASSERT_TRUE(events.WaitFor(3, HXCOMM_NETDOWN, 10s));
    EXPECT_EQ(hxcommIsConnect(h), HXCOMM_NETDOWN);
    EXPECT_TRUE(Children("HxrLinkListener").empty()) << "the dead listener is left as a zombie";

    // Listening again needs no stop first: the handle is idle.
    const size_t started = events.Count(1);
    ASSERT_EQ(hxcommListen(h), HXCOMM_OK);
    EXPECT_EQ(hxcommIsConnect(h), 0);
    EXPECT_TRUE(PumpUntil([&] { return events.Count(1) > started; }, 10s));
    EXPECT_EQ(hxcommCloseHTHandle(h), 1);
}

TEST_F(CapiDeadAgentTest, KilledClientAgentMakesTheHandleReportNetDownUntilItConnectsAgain) {
    Terminal term(root_, "TERMDEAD", dir_.path());
    ASSERT_TRUE(term.ready()) << term.Err();
    HXCOMM_HTInfo ht = TcpPort(HXCOMM_CRADLE_SOCK, term.port());
    HXCOMM_Param param = Param();
    const HXCOMM_HANDLE h = hxcommCreateHTHandle(&ht, &param);
    ASSERT_NE(h, 0u);
    ASSERT_EQ(hxcommConnect(h, 10), HXCOMM_OK);
    ASSERT_EQ(hxcommIsConnect(h), 1);

    ASSERT_TRUE(KillTheAgent("HxrLinkAgent"));
    ASSERT_TRUE(PumpUntil([&] { return hxcommIsConnect(h) == HXCOMM_NETDOWN; }, 10s));
    EXPECT_TRUE(Children("HxrLinkAgent").empty()) << "the dead agent is left as a zombie";
    // Not connected any more: the request is refused before it reaches a proxy.
    EXPECT_EQ(hxcommRemoveFile(h, "x.txt", 5), HXCOMM_NOTCONNECT);

    ASSERT_EQ(hxcommConnect(h, 10), HXCOMM_OK);
    EXPECT_EQ(hxcommIsConnect(h), 1);
    EXPECT_EQ(hxcommDisconnect(h, 10), HXCOMM_OK);
    EXPECT_EQ(hxcommCloseHTHandle(h), 1);
}

}  // namespace
}  // namespace capitest

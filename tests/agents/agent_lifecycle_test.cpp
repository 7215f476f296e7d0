// How the agent processes start, refuse to start, die and notice a dead proxy.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "agent_harness.h"
#include "linkengine/session/agent_link.h"
#include "linkengine/session/comm_proxy.h"
#include "platform/proc_child.h"
#include "platform/proc_watch.h"

namespace agenttest {
namespace {

using namespace std::chrono_literals;

// Arguments of this test program as it was started (the helper below reads its own).
std::vector<std::string> OwnArguments() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> args;
    // Arguments in /proc/self/cmdline are each closed by a NUL byte, so NUL is the separator here
    // and an argument with spaces stays whole. The program name comes first in the result.
    std::string a;
    while (std::getline(in, a, '\0')) args.push_back(a);
    return args;
}

// Gives an empty string both for a missing key and for "key=" with nothing after it; HoldsAnAgent
// relies on this to skip itself.
std::string ArgumentValue(const std::string& key) {
    for (const std::string& a : OwnArguments()) {
        // rfind from position 0 can match just at the start, so this is a prefix test. For
        // "--agent-helper-port=5000" the key has 19 characters, and substr(20) gives "5000".
        if (a.rfind(key + "=", 0) == 0) return a.substr(key.size() + 1);
    }
    return {};
}

bool WaitEnded(pid_t pid, std::chrono::milliseconds limit) {
    plat::proc::ProcessWatch watch;
    // A pid that cannot be opened counts as ended. The result therefore proves something just
    // where the caller has seen the process alive before.
    if (!watch.Open(pid)) return true;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!watch.Ended()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// One start of an agent program with arguments that it has to refuse.
struct BadCommandLine {
    const char* program;
    std::vector<std::string> args;
};

TEST(AgentStartup, NoPortNameEndsWithNotFound) {
    TempDir dir;
    const BadCommandLine cases[] = {
        {kClientAgentProgram, {}},
        {kClientAgentProgram, {"_HX"}},
        {kClientAgentProgram, {"_HXFOO12"}},
        {kClientAgentProgram, {"COM1"}},
        {kListenerProgram, {}},
        {kListenerProgram, {"_HXSOCKSV1.2.3.4"}},
    };
    int n = 0;
    for (const BadCommandLine& c : cases) {
        // The counter gives each start its own name, "bad1" to "bad6".
        Process p(c.program, c.args, dir.path(), "bad" + std::to_string(++n));
        ASSERT_TRUE(p.started());
        const int status = p.Wait(10s);
        // The raw wait status is decoded before the comparison, because it is not itself a result
        // code.
        EXPECT_EQ(plat::proc::DecodeResultExit(status), HXCOMM_NOTFOUND)
            << c.program << " " << (c.args.empty() ? "" : c.args[0]);
    }
}

TEST(AgentStartup, SecondAgentForOnePortIsInUse) {
    TempDir dir;
    Terminal term(dir.path(), "TERM02", dir.path());
    ASSERT_TRUE(term.ready()) << term.Err();
    HXCOMM_HTInfo ht = SocketPort(HXCOMM_CRADLE_SOCK, term.port());
    HXCOMM_Param param = Folders(dir.path(), dir.path());
    CommProxy first(&ht, &param, nullptr);
    ASSERT_EQ(first.Connect(10), HXCOMM_OK);

    // Built from the same records as the first proxy, so both ask for the same port while the
    // first still holds it.
    CommProxy second(&ht, &param, nullptr);
    EXPECT_EQ(second.Connect(5), HXCOMM_INUSE);
    EXPECT_FALSE(second.HasAgent());

    // Started by hand, the second agent ends with the same code.
    char port_name[CommProxy::kCmdLineSize];
    // The port name is taken from the connected proxy, so the agent started by hand competes for
    // exactly the port in use.
    first.CreateCmdLine(port_name, 0);
    Process again(kClientAgentProgram, {port_name}, dir.path(), "again");
    EXPECT_EQ(plat::proc::DecodeResultExit(again.Wait(10s)), HXCOMM_INUSE);

    // The first agent still serves.
    int count = 0;
    EXPECT_EQ(first.FindFile("\\", &count, 10), HXCOMM_OK);
    EXPECT_EQ(first.Disconnect(10), HXCOMM_OK);
}

// Runs only when started by KilledProxyEndsTheAgent: holds an agent, then waits to be killed.
TEST(AgentParentHelper, HoldsAnAgent) {
    const std::string port = ArgumentValue("--agent-helper-port");
    const std::string out = ArgumentValue("--agent-helper-out");
    // In a normal run of the whole program neither argument is given, and the helper skips itself.
    if (port.empty() || out.empty()) GTEST_SKIP() << "helper of KilledProxyEndsTheAgent";
    HXCOMM_HTInfo ht = SocketPort(HXCOMM_CRADLE_SOCK, std::stoi(port));
    HXCOMM_Param param = Folders("/tmp", "/tmp");
    CommProxy proxy(&ht, &param, nullptr);
    ASSERT_EQ(proxy.Connect(10), HXCOMM_OK);
    // Written under another name and then renamed, because the parent polls for the file's
    // existence: it must never find a file that is still empty, on which std::stoi would throw.
    WriteFile(out + ".tmp", std::to_string(proxy.AgentPid()));
    fs::rename(out + ".tmp", out);
    // Keeps the proxy in scope and its agent connected. The parent waits at most 20 s for the pid
    // file, so 60 s leaves it time to kill this process first.
    std::this_thread::sleep_for(60s);
}

TEST(AgentSupervision, KilledProxyEndsTheAgent) {
    TempDir dir;
    Terminal term(dir.path(), "TERM03", dir.path());
    ASSERT_TRUE(term.ready()) << term.Err();
    const fs::path out = dir.path() / "agent.pid";
    // Starts this same test program again with a filter for the helper, so that the proxy lives in
    // a process of its own that can be killed without ending this test.
    Process helper("/proc/self/exe",
                   {"--gtest_filter=AgentParentHelper.HoldsAnAgent",
                    "--agent-helper-port=" + std::to_string(term.port()),
                    "--agent-helper-out=" + out.string()},
                   dir.path(), "helper");
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (!fs::exists(out) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_TRUE(fs::exists(out)) << helper.Err();
    const pid_t agent = std::stoi(ReadFile(out));
    ASSERT_GT(agent, 0);
    // Opened before the helper is killed: it proves that the agent was running, so the later end
    // is a real one and not a pid that never existed.
    plat::proc::ProcessWatch watch;
    ASSERT_TRUE(watch.Open(agent));

    // The 15 s allowed below cover three of the agent's 5 s looks.
    helper.Kill();
    // The agent looks at its proxy every 5 s.
    EXPECT_TRUE(WaitEnded(agent, 15s));
    // Keeps a failed run from leaving an agent behind.
    if (!watch.Ended()) ::kill(agent, SIGKILL);
}

// The terminal's folder and the PC's folder are separate, so each test can list one of them and
// see what a broken transfer left there.
class KilledAgentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = dir_.path() / "terminal";
        local_ = dir_.path() / "local";
        fs::create_directories(root_);
        fs::create_directories(local_);
    }
    TempDir dir_;
    fs::path root_, local_;
};

// Kills the agent once its connection state shows a running request.
std::thread KillWhenBusy(CommProxy& proxy, std::atomic<bool>& killed) {
    // The pid is read before the thread starts and captured by value. The proxy and the flag are
    // captured by reference, so the caller must join the thread before either goes out of scope.
    const pid_t agent = proxy.AgentPid();
    return std::thread([&proxy, &killed, agent] {
        const auto end = std::chrono::steady_clock::now() + 20s;
        while ((proxy.IsConnect() & 4) == 0 && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(1ms);
        }
        // Lets the transfer get under way after the busy bit appears, so that the kill falls
        // inside it.
        std::this_thread::sleep_for(20ms);
        killed = ::kill(agent, SIGKILL) == 0;
    });
}

TEST_F(KilledAgentTest, DuringGetGivesNetDownAndNoFile) {
    Terminal term(root_, "TERM04", dir_.path());
    ASSERT_TRUE(term.ready()) << term.Err();
    // 40 << 20 is 41,943,040 bytes, meant to keep the transfer running past the 20 ms delay before
    // the kill.
    WriteFile(root_ / "big.bin", RandomBytes(40 << 20, 3));
    HXCOMM_HTInfo ht = SocketPort(HXCOMM_CRADLE_SOCK, term.port());
    HXCOMM_Param param = Folders(local_, local_);
    CommProxy proxy(&ht, &param, nullptr);
    ASSERT_EQ(proxy.Connect(10), HXCOMM_OK);

    std::atomic<bool> killed{false};
    std::thread killer = KillWhenBusy(proxy, killed);
    const auto began = std::chrono::steady_clock::now();
    const HXCOMM_RESULT r = proxy.GetFile("\\big.bin", "big.bin", 30);
    const auto took = std::chrono::steady_clock::now() - began;
    killer.join();
    ASSERT_TRUE(killed) << "the transfer ended before the agent could be killed";
    EXPECT_EQ(r, HXCOMM_NETDOWN);
    // The bound lies well below the 30 passed as the timeout, so a proxy that just waited the
    // timeout out would fail here.
    EXPECT_LT(took, 12s);
    EXPECT_FALSE(fs::exists(local_ / "big.bin"));
    // Only the session's own temporary file may stay behind a killed process, never a file
    // under the destination's name.
    for (const std::string& name : Names(local_)) EXPECT_EQ(name.rfind("_cm", 0), 0u) << name;
}

TEST_F(KilledAgentTest, DuringPutLeavesTheTerminalWithoutTheFile) {
    Terminal term(root_, "TERM05", dir_.path());
    ASSERT_TRUE(term.ready()) << term.Err();
    WriteFile(local_ / "big.bin", RandomBytes(40 << 20, 4));
    HXCOMM_HTInfo ht = SocketPort(HXCOMM_CRADLE_SOCK, term.port());
    HXCOMM_Param param = Folders(local_, local_);
    CommProxy proxy(&ht, &param, nullptr);
    ASSERT_EQ(proxy.Connect(10), HXCOMM_OK);

    std::atomic<bool> killed{false};
    std::thread killer = KillWhenBusy(proxy, killed);
    const HXCOMM_RESULT r = proxy.PutFile((local_ / "big.bin").c_str(), "\\big.bin", 30, 1, 1);
    // Joined before any assertion can return from the test, as destroying a joinable std::thread
    // ends the program.
    killer.join();
    ASSERT_TRUE(killed);
    EXPECT_EQ(r, HXCOMM_NETDOWN);
    // The terminal notices the broken link and keeps no part of the file.
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(Names(root_).empty()) << ::testing::PrintToString(Names(root_));
}

}  // namespace
}  // namespace agenttest

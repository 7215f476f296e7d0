// A get that the PC ends early, while the terminal is still streaming blocks: the local write
// fails mid-file (the agent runs under a file size limit, as on a full disk). The get fails
// cleanly, the old file stays, and the agent serves on and ends normally.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "agent_harness.h"
#include "linkengine/session/comm_proxy.h"
#include "linkengine/session/data_block.h"
#include "linkengine/session/messages.h"
#include "platform/proc_watch.h"
#include "support/hostile_peer.h"
#include "support/pty_relay.h"

namespace agenttest {
namespace {

using namespace std::chrono_literals;

constexpr rlim_t kFileLimit = 1 << 20;

// The agent's standard error goes to a file: it is where a heap error would be told.
class AgentStderr {
  public:
    explicit AgentStderr(const fs::path& file) : file_(file) {}
    // Runs start (which spawns the agent) with standard error and the file size limit of this
    // process set for the child; both are restored before it returns.
    template <class Fn>
    auto Spawning(Fn start) {
        ::fflush(stderr);
        const int saved = ::dup(2);
        const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ::dup2(fd, 2);
        ::close(fd);
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        small.rlim_cur = kFileLimit;
        ::setrlimit(RLIMIT_FSIZE, &small);
        auto r = start();
        ::setrlimit(RLIMIT_FSIZE, &old);
        ::dup2(saved, 2);
        ::close(saved);
        return r;
    }
    std::string Text() const { return ReadFile(file_); }

  private:
    fs::path file_;
};

bool WaitEnded(pid_t pid, std::chrono::milliseconds limit) {
    plat::proc::ProcessWatch watch;
    if (!watch.Open(pid)) return true;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!watch.Ended()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// The whole scenario over one port: the terminal offers big.bin (several times the limit).
void GetBeyondTheLimit(const HXCOMM_HTInfo& port, const fs::path& dir, const fs::path& local) {
    const std::string old_body = "the previous version";
    WriteFile(local / "big.bin", old_body);
    AgentStderr err(dir / "agent.err");
    HXCOMM_HTInfo ht = port;
    HXCOMM_Param param = Folders(local, local);
    CommProxy proxy(&ht, &param, nullptr);
    ASSERT_EQ(err.Spawning([&] { return proxy.Connect(10); }), HXCOMM_OK);
    const pid_t agent = proxy.AgentPid();

    EXPECT_EQ(proxy.GetFile("\\big.bin", "big.bin", 10), HXCOMM_INCOMPLETE);
    EXPECT_EQ(ReadFile(local / "big.bin"), old_body);
    EXPECT_EQ(::kill(agent, 0), 0) << "the agent died: " << err.Text();

    // Straight on to the goodbye, while blocks the terminal sent before it saw the PC's result
    // may still be on their way.
    EXPECT_EQ(proxy.Disconnect(10), HXCOMM_OK);
    EXPECT_TRUE(WaitEnded(agent, 10s));
    EXPECT_EQ(err.Text(), "") << "the agent's standard error";
    for (const std::string& name : Names(local)) EXPECT_EQ(name, "big.bin");
}

TEST(AgentGetAbort, LocalWriteFailingMidFileOverTcp) {
    TempDir dir;
    const fs::path root = dir.path() / "terminal";
    const fs::path local = dir.path() / "local";
    fs::create_directories(root);
    fs::create_directories(local);
    WriteFile(root / "big.bin", RandomBytes(6 << 20, 41));
    Terminal term(root, "ABORT1", dir.path());
    ASSERT_TRUE(term.ready()) << term.Err();
    GetBeyondTheLimit(SocketPort(HXCOMM_CRADLE_SOCK, term.port()), dir.path(), local);
}

// A terminal that announces 4 bytes, sends more in its first block and then streams blocks for
// two seconds whatever the PC answers: the PC's get fails while blocks keep coming.
TEST(AgentGetAbort, TerminalStreamingOnAfterThePcsError) {
    using namespace testsupport;
    TempDir dir;
    const fs::path local = dir.path() / "local";
    fs::create_directories(local);
    ResGetFile answer;
    answer.SetFileSize(4);
    answer.SetAttributes(0x20);
    HostilePeer::Script script = {Read(), Send(Framed(ConnectAnswer("STREAM"))), Read(),
                                  Send(Framed(PacketOf(answer)))};
    for (uint16_t n = 0; n < 100; ++n) {
        script.push_back(Send(Framed(PlainBlock(n, 100))));
        script.push_back(Pause(20));
    }
    script.push_back(Hold(10000));
    auto peer = HostilePeer::Accepting(script);
    ASSERT_GT(peer->port(), 0);

    const std::string old_body = "the previous version";
    WriteFile(local / "got.bin", old_body);
    AgentStderr err(dir.path() / "agent.err");
    HXCOMM_HTInfo ht = SocketPort(HXCOMM_CRADLE_SOCK, peer->port());
    HXCOMM_Param param = Folders(local, local);
    CommProxy proxy(&ht, &param, nullptr);
    ASSERT_EQ(err.Spawning([&] { return proxy.Connect(10); }), HXCOMM_OK);
    const pid_t agent = proxy.AgentPid();
    EXPECT_EQ(proxy.GetFile("\\big.bin", "got.bin", 10), HXCOMM_INCOMPLETE);
    EXPECT_EQ(ReadFile(local / "got.bin"), old_body);
    EXPECT_EQ(::kill(agent, 0), 0) << "the agent died: " << err.Text();
    // Blocks are still coming while the PC says goodbye.
    proxy.Disconnect(10);
    EXPECT_TRUE(WaitEnded(agent, 15s));
    EXPECT_EQ(err.Text(), "") << "the agent's standard error";
    EXPECT_EQ(Names(local), std::vector<std::string>{"got.bin"});
}

TEST(AgentGetAbort, LocalWriteFailingMidFileOverSerial) {
    TempDir dir;
    SerialLine line(dir);
    ASSERT_TRUE(line.ok());
    const fs::path& root = line.root();
    const fs::path& local = line.local();
    WriteFile(root / "big.bin", RandomBytes(3 << 20, 42));
    line.Start();
    {
        const auto serve = ServeLine(line, dir, "ABORT2");
        ASSERT_TRUE(serve->started());
        HXCOMM_HTInfo ht = SerialLine::PcEnd();
        GetBeyondTheLimit(ht, dir.path(), local);
    }
}

}  // namespace
}  // namespace agenttest

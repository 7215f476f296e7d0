// hxrlink, the real program, when its agent process is killed (kill -9): a get ends at once with
// HXCOMM_NETDOWN and keeps the old file; hxrlink listen reports the dead listener agent and
// listens again, a few times in a row at most.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/tool_process.h"

namespace fs = std::filesystem;
using namespace tooltest;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// The search goes on one character after each match. The tests call this on the growing error
// output of hxrlink and wait for an exact count.
size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The running processes named `name` below the tool.
std::vector<pid_t> Agents(pid_t tool, const std::string& name) {
    std::vector<pid_t> found;
    // The tree includes the tool itself, which is not one of its agents.
    for (const pid_t p : ProcessTree(tool)) {
        if (p == tool) continue;
        const std::string stat = ReadFile("/proc/" + std::to_string(p) + "/stat");
        // The stat line reads "pid (name) state ...". The name may itself hold a parenthesis, so
        // the last one is taken as its end; the state letter stands two characters further on, and
        // Z is a zombie.
        const size_t close = stat.rfind(')');
        const bool zombie = close != std::string::npos && stat.compare(close + 2, 1, "Z") == 0;
        // comm ends with a newline, and Linux keeps at most 15 characters of a name;
        // "HxrLinkListener" has exactly 15, so it can be compared whole.
        if (!zombie && ReadFile("/proc/" + std::to_string(p) + "/comm") == name + "\n") {
            found.push_back(p);
        }
    }
    return found;
}

// Not even a zombie is left of the process.
bool Reaped(pid_t pid) {
    // Signal 0 is not delivered, it only asks whether the process exists. A zombie still counts as
    // existing, so ESRCH means its parent has collected it.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Polls every 5 ms. The condition is tested before the clock, so it is tried at least once
// whatever the limit.
template <typename F>
bool Eventually(F done, std::chrono::milliseconds limit = 30s) {
    const auto end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// recv and send are the folders hxrlink works with, and term is the terminal's side. Every test
// starts its own processes and waits for the port before it goes on.
class ToolsDeadAgentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "hxrdead-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        for (const char* sub : {"recv", "send", "term"}) fs::create_directories(dir_ / sub);
        port_ = FreePort();
        ASSERT_GT(port_, 0);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::string Port() const { return "tcp:127.0.0.1:" + std::to_string(port_); }

    // hxrlink listen without a limit on the wait for a call.
    std::unique_ptr<ToolProcess> Listen() {
        auto p = std::make_unique<ToolProcess>(
            "hxrlink",
            std::vector<std::string>{"--recv-folder", "recv", "--send-folder", "send", Port(),
                                     "listen"},
            dir_, "listen");
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(WaitListening(port_)) << p->Err();
        return p;
    }

    // Kills the one listener agent of hxrlink; its id.
    pid_t KillListener(const ToolProcess& listen) {
        std::vector<pid_t> agents;
        // Every poll overwrites agents, so after the wait it holds the last list seen. Exactly one
        // is asked for, as right after a kill there may be none for a moment.
        EXPECT_TRUE(Eventually([&] {
            return (agents = Agents(listen.pid(), "HxrLinkListener")).size() == 1;
        })) << listen.Err();
        // Without this check agents[0] could read an empty list. Callers must test for an id above
        // 0 before they go on.
        if (agents.size() != 1) return -1;
        ::kill(agents[0], SIGKILL);
        return agents[0];
    }

    fs::path dir_;
    int port_ = 0;
};

// Counted word for word in the error output, so it has to follow the message of hxrlink.
constexpr const char* kRestarted = "listener agent ended unexpectedly; listening again";

TEST_F(ToolsDeadAgentTest, ListenReportsAKilledListenerAndListensAgain) {
    auto listen = Listen();
    const pid_t first = KillListener(*listen);
    ASSERT_GT(first, 0);
    const auto killed_at = Clock::now();
    // An exact count, so a second restart that nobody caused would be noticed too.
    ASSERT_TRUE(Eventually([&] { return Count(listen->Err(), kRestarted) == 1; })) << listen->Err();
    // Seen at once (the bound is generous); before, nothing was ever reported.
    EXPECT_LT(Clock::now() - killed_at, 10s);
    // Checked after the restart message, by which time hxrlink must have collected the dead
    // process.
    EXPECT_TRUE(Reaped(first)) << "the dead listener is left as a zombie";
    EXPECT_NE(listen->Err().find("(1 of 3)"), std::string::npos) << listen->Err();

    // The new listener serves a terminal.
    ASSERT_TRUE(WaitListening(port_)) << listen->Err();
    WriteFile(dir_ / "term" / "a.txt", "after the restart");
    const Finished call = RunTool(
        "hxrterm", {"call", Port(), "--name", "HT-9", "--timeout", "5", "put", "a.txt", "a.txt"},
        dir_ / "term");
    EXPECT_EQ(call.status, 0) << call.err;
    // The listener's own closing line is awaited before the received file is read, since hxrterm
    // exiting says only that the calling side is done.
    ASSERT_TRUE(Eventually([&] { return Count(listen->Err(), " ended: HXCOMM_OK") == 1; }))
        << listen->Err();
    EXPECT_EQ(ReadFile(dir_ / "recv" / "a.txt"), "after the restart");

    // A restart on the way does not spoil the exit status of a listener that is stopped by
    // SIGTERM.
    listen->Signal(SIGTERM);
    const Finished l = listen->Wait();
    EXPECT_EQ(l.status, 0) << l.err;
}

TEST_F(ToolsDeadAgentTest, ListenGivesUpAfterThreeDeathsInARow) {
    auto listen = Listen();
    // No terminal calls between the kills, so the deaths are in a row. Each turn waits for its own
    // message and for the port before the next kill: three kills, three restarts.
    for (size_t restarts = 1; restarts <= 3; ++restarts) {
        ASSERT_GT(KillListener(*listen), 0);
        ASSERT_TRUE(Eventually([&] { return Count(listen->Err(), kRestarted) == restarts; }))
            << listen->Err();
        ASSERT_TRUE(WaitListening(port_)) << listen->Err();
    }
    // The fourth death finds the three restarts used up and ends hxrlink.
    ASSERT_GT(KillListener(*listen), 0);
    const Finished l = listen->Wait(30s);
    EXPECT_NE(l.status, 0) << l.err;
    EXPECT_NE(l.err.find("giving up after 3 restarts"), std::string::npos) << l.err;
    EXPECT_NE(l.err.find("HXCOMM_NETDOWN"), std::string::npos) << l.err;
}

TEST_F(ToolsDeadAgentTest, GetEndsAtOnceWhenTheAgentIsKilledAndKeepsTheOldFile) {
    // 40 << 20 is 41943040 bytes (40 MiB), large enough for the agent to be caught while it is
    // still writing.
    WriteFile(dir_ / "term" / "big.bin", RandomBytes(40 << 20, 5));
    WriteFile(dir_ / "recv" / "big.bin", "the old file");
    ToolProcess serve("hxrterm",
                      {"serve", Port(), "--root", (dir_ / "term").string(), "--name", "TERM-D"},
                      dir_, "serve");
    ASSERT_TRUE(WaitListening(port_)) << serve.Err();
    // The default time-out: the old wait for a dead agent was 2 x 30 s + 10 s.
    ToolProcess get("hxrlink", {"--recv-folder", "recv", Port(), "get", "\\big.bin", "big.bin"},
                    dir_, "get");

    // Killed while it writes the received file.
    const fs::path recv = fs::canonical(dir_ / "recv");
    // Stays -1 until an agent with an open file in recv is found. recv is made canonical above
    // because the open files of a process are listed under resolved paths, and a link in the
    // temporary path would spoil the comparison.
    pid_t agent = -1;
    ASSERT_TRUE(Eventually([&] {
        for (const pid_t p : Agents(get.pid(), "HxrLinkAgent")) {
            for (const auto& [fd, target] : OpenFiles(p)) {
                // Only the folder is compared, so the file is recognised whatever name it has
                // while it is being written.
                if (target.parent_path() == recv) agent = p;
            }
        }
        return agent > 0;
    })) << get.Err();
    ::kill(agent, SIGKILL);
    const auto killed_at = Clock::now();
    const Finished f = get.Wait(90s);
    // Ten seconds lie well below the time-out of the link, so the end must come from noticing the
    // death and not from waiting it out.
    EXPECT_LT(Clock::now() - killed_at, 10s);
    EXPECT_NE(f.status, 0);
    EXPECT_NE(f.err.find("HXCOMM_NETDOWN"), std::string::npos) << f.err;

    EXPECT_EQ(ReadFile(dir_ / "recv" / "big.bin"), "the old file");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_ / "recv")) {
        names.push_back(e.path().filename().string());
    }
    // The listing also catches a leftover under another name, which reading big.bin alone would
    // miss.
    EXPECT_EQ(names, std::vector<std::string>{"big.bin"}) << "a partial file stayed";
}

}  // namespace

// The client agent driven by the real proxy against the terminal simulator over TCP.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "agent_harness.h"
#include "linkengine/session/agent_link.h"
#include "linkengine/session/comm_proxy.h"
#include "linkengine/session/messages.h"
#include "linkengine/transport/ml_memory.h"

namespace agenttest {
namespace {

using namespace std::chrono_literals;

// Separate folders for what the PC sends and receives, so that a file's place shows which way it
// went. Folders(send_, recv_) hands both to the proxy.
class ClientAgentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = dir_.path() / "terminal";
        send_ = dir_.path() / "send";
        recv_ = dir_.path() / "recv";
        fs::create_directories(root_);
        fs::create_directories(send_);
        fs::create_directories(recv_);
    }

    fs::path root_, send_, recv_;
    TempDir dir_;
};

// Runs one listing and reads its entries until FindFileNext returns something other than OK. The
// announced count must match the names read; a count left at -1 is compared as 0.
std::vector<std::string> Listing(CommProxy& proxy, const char* path, HXCOMM_RESULT* r) {
    int count = -1;
    *r = proxy.FindFile(path, &count, 10);
    std::vector<std::string> names;
    HXCOMM_FileInfo e{};
    while (proxy.FindFileNext(&e) == HXCOMM_OK) names.emplace_back(e.filename);
    EXPECT_EQ(static_cast<size_t>(count < 0 ? 0 : count), names.size());
    return names;
}

// The steps build on each other: the put creates the file that the listing, the rename and the
// remove then work on, all over one connection and one agent.
TEST_F(ClientAgentTest, WholeRoadThroughTheAgent) {
    Terminal term(root_, "TERM01", dir_.path());
    ASSERT_TRUE(term.ready()) << term.Err();
    // A name whose wire form has a 0x5C trail byte: only a conversion before the path is
    // split keeps it whole.
    const std::string name = "表ソ.txt";
    // Both bodies, 300000 and 70000 bytes, are longer than 65535, the largest value that a 16-bit
    // size can hold.
    const std::string body = RandomBytes(300000, 7);
    WriteFile(send_ / name, body);
    WriteFile(root_ / "down.bin", RandomBytes(70000, 8));

    HXCOMM_HTInfo ht = SocketPort(HXCOMM_CRADLE_SOCK, term.port());
    HXCOMM_Param param = Folders(send_, recv_);
    CommProxy proxy(&ht, &param, nullptr);
    ASSERT_EQ(proxy.Connect(10), HXCOMM_OK) << term.Err();
    // The mask drops bit 4, which tells of a running request: a state of 1 and a state of 5 both
    // give 1 here.
    EXPECT_EQ(proxy.IsConnect() & 3, 1);
    HXCOMM_HTInfo info{};
    proxy.GetInfo(&info, nullptr, 0);
    EXPECT_STREQ(info.term_name, "TERM01");

    EXPECT_EQ(proxy.PutFile((send_ / name).c_str(), ("\\up\\" + name).c_str(), 10, 1, 1),
              HXCOMM_OK);
    EXPECT_EQ(ReadFile(root_ / "up" / name), body);

    HXCOMM_RESULT r;
    // The entry comes back with its folder in front and in UTF-8 again, so this checks the name's
    // conversion in both directions.
    EXPECT_EQ(Listing(proxy, "\\up\\", &r), std::vector<std::string>{"\\up\\" + name});
    EXPECT_EQ(r, HXCOMM_OK);

    // The local name is relative and ends up in the receive folder.
    EXPECT_EQ(proxy.GetFile("\\down.bin", "got.bin", 10), HXCOMM_OK);
    EXPECT_EQ(ReadFile(recv_ / "got.bin"), ReadFile(root_ / "down.bin"));

    // In CP932 ソ is 83 5C and 表 is 95 5C, so the new name has a 5C byte in each of its first two
    // characters. A split at those bytes would give other folders and another name.
    EXPECT_EQ(proxy.RenameFile(("\\up\\" + name).c_str(), "\\up\\ソ表.txt", 10), HXCOMM_OK);
    EXPECT_EQ(Names(root_ / "up"), std::vector<std::string>{"ソ表.txt"});
    EXPECT_EQ(proxy.RemoveFile("\\up\\ソ表.txt", 10), HXCOMM_OK);
    EXPECT_TRUE(Names(root_ / "up").empty());
    EXPECT_EQ(proxy.GetFile("\\missing.bin", "x.bin", 10), HXCOMM_FILENOTFOUND);

    // Read while the agent is still there, because the proxy has no agent after Disconnect.
    const pid_t agent = proxy.AgentPid();
    ASSERT_GT(agent, 0);
    EXPECT_EQ(proxy.Disconnect(10), HXCOMM_OK);
    EXPECT_FALSE(proxy.HasAgent());
    // Signal 0 sends nothing and just tests whether the pid exists. A child that has ended but has
    // not been waited for still exists, so the agent must also have been reaped by now.
    EXPECT_NE(::kill(agent, 0), 0) << "the agent ends with its connection";
}

TEST_F(ClientAgentTest, CancelFromAnotherThreadEndsALongPut) {
    Terminal term(root_, "TERM06", dir_.path());
    ASSERT_TRUE(term.ready()) << term.Err();
    WriteFile(send_ / "big.bin", RandomBytes(40 << 20, 9));
    HXCOMM_HTInfo ht = SocketPort(HXCOMM_CRADLE_SOCK, term.port());
    HXCOMM_Param param = Folders(send_, recv_);
    CommProxy proxy(&ht, &param, nullptr);
    ASSERT_EQ(proxy.Connect(10), HXCOMM_OK);
    // Without a running request there is nothing to cancel.
    EXPECT_EQ(proxy.Cancel(), HXCOMM_INCOMPLETE);

    // Starts with a value that the test does not expect, so a cancel that never ran cannot pass
    // for a successful one.
    std::atomic<HXCOMM_RESULT> canceled{HXCOMM_PENDING};
    std::thread canceller([&] {
        const auto end = std::chrono::steady_clock::now() + 20s;
        // A cancel before the put is running would give HXCOMM_INCOMPLETE, as the call above
        // shows, so the thread waits for bit 4 first.
        while ((proxy.IsConnect() & 4) == 0 && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(1ms);
        }
        std::this_thread::sleep_for(20ms);
        canceled = proxy.Cancel();
    });
    const HXCOMM_RESULT r = proxy.PutFile((send_ / "big.bin").c_str(), "\\big.bin", 30, 1, 1);
    canceller.join();
    // The two threads get different results: the cancelling call succeeds, and the put that it
    // ended reports the cancel.
    EXPECT_EQ(canceled.load(), HXCOMM_OK);
    EXPECT_EQ(r, HXCOMM_CANCELED);
    EXPECT_FALSE(fs::exists(root_ / "big.bin"));

    // The session goes on after the cancel.
    WriteFile(send_ / "small.txt", "small");
    EXPECT_EQ(proxy.PutFile((send_ / "small.txt").c_str(), "\\small.txt", 10, 1, 1), HXCOMM_OK);
    EXPECT_EQ(ReadFile(root_ / "small.txt"), "small");
    EXPECT_EQ(proxy.Disconnect(10), HXCOMM_OK);
}

// With a window in the parameters each request returns HXCOMM_WOULDBLOCK and its result comes
// later as an event: 4 for the connect, 6 for the put, 7 for the listing, 5 for the disconnect.
// The test waits for each event before it asks for the next thing.
TEST_F(ClientAgentTest, WindowModeReportsEveryRequestAndTheProgress) {
    Terminal term(root_, "TERM07", dir_.path());
    ASSERT_TRUE(term.ready()) << term.Err();
    const std::string body = RandomBytes(200000, 11);
    WriteFile(send_ / "a.bin", body);
    // Declared before the proxy and so destroyed after it: the window is there for as long as the
    // proxy can report to it.
    EventWindow events;
    HXCOMM_HTInfo ht = SocketPort(HXCOMM_CRADLE_SOCK, term.port());
    HXCOMM_Param param = Folders(send_, recv_, events.hwnd(), EventWindow::kMessage);
    CommProxy proxy(&ht, &param, nullptr);

    ASSERT_EQ(proxy.Connect(10), HXCOMM_WOULDBLOCK);
    ASSERT_TRUE(events.WaitFor(4, 10s));
    EXPECT_EQ(events.Count(4, HXCOMM_OK), 1u);

    ASSERT_EQ(proxy.PutFile((send_ / "a.bin").c_str(), "\\a.bin", 10, 1, 1), HXCOMM_WOULDBLOCK);
    ASSERT_TRUE(events.WaitFor(6, 10s));
    EXPECT_EQ(events.Count(6, HXCOMM_OK), 1u);
    EXPECT_EQ(ReadFile(root_ / "a.bin"), body);
    // Progress came as addresses readable here: sending records up to the whole size.
    ASSERT_FALSE(events.progress().empty());
    uint64_t most = 0;
    // Takes the largest size among the records with status 0, so the check does not depend on how
    // many reports came. For this file it must reach 200000.
    for (const HXCOMM_TransProgress& p : events.progress()) {
        if (p.status == 0) most = std::max<uint64_t>(most, p.trans_size);
    }
    EXPECT_EQ(most, body.size());

    int count = -1;
    ASSERT_EQ(proxy.FindFile("\\", &count, 10), HXCOMM_WOULDBLOCK);
    // The call has already replaced the -1 by 0, but the real number is not known yet; it arrives
    // with the event.
    EXPECT_EQ(count, 0);
    ASSERT_TRUE(events.WaitFor(7, 10s));
    EXPECT_EQ(events.Count(7, 1), 1u) << "event 7 carries the number of entries";

    ASSERT_EQ(proxy.Disconnect(10), HXCOMM_WOULDBLOCK);
    ASSERT_TRUE(events.WaitFor(5, 10s));
    EXPECT_EQ(events.Count(5, HXCOMM_OK), 1u);
    // An exact comparison, so a doubled, extra or misplaced event fails too. Progress reports are
    // not in this list; they are kept in progress().
    EXPECT_EQ(events.Codes(), (std::vector<uint64_t>{4, 6, 7, 5}));
}

// A request the agent does not know loses its two type bytes; what follows is served.
TEST_F(ClientAgentTest, UnknownTypeCodeIsSkipped) {
    Terminal term(root_, "TERM08", dir_.path());
    ASSERT_TRUE(term.ready()) << term.Err();
    WriteFile(root_ / "x.txt", "x");
    HXCOMM_HTInfo ht = SocketPort(HXCOMM_CRADLE_SOCK, term.port());
    HXCOMM_Param param = Folders(send_, recv_);
    CommProxy proxy(&ht, &param, nullptr);
    ASSERT_EQ(proxy.Connect(10), HXCOMM_OK);

    char port_name[CommProxy::kCmdLineSize];
    proxy.CreateCmdLine(port_name, 0);
    // Opens the agent's own memory link beside the proxy, under the name derived from the same
    // port name, because the proxy offers no way to send an unknown type.
    ML_Memory side(AgentLinkName(port_name, false).c_str());
    ASSERT_EQ(side.Connect(1), 0);
    unsigned char bytes[600] = {0xEE, 0xEE};
    ReqRemoveFile rm;
    rm.SetPath("\\x.txt");
    // The valid request is written behind the two unknown bytes, and the space offered is smaller
    // by those two.
    const long n = rm.Serialize(bytes + 2, sizeof bytes - 2);
    ASSERT_GT(n, 0);
    const unsigned char trailer[4] = {10, 0, 0, 0};
    std::memcpy(bytes + 2 + n, trailer, 4);
    side.Lock();
    // The length is 2 unknown bytes, n bytes of request and 4 bytes of trailer, n + 6 in all. They
    // go in one Send under the lock, so the agent finds the valid request directly behind the
    // unknown type.
    EXPECT_EQ(side.Send(reinterpret_cast<const char*>(bytes), n + 6, 0), n + 6);
    side.Unlock();
    // These bytes did not go through the proxy, so the test itself sends the agent's window the
    // message to look at the link.
    plat::msg::SendMessage(proxy.AgentWindow(), WM_AGENT_KICK, 0, 0);
    int32_t result = 1;
    EXPECT_EQ(side.Recv(reinterpret_cast<char*>(&result), 4, 10), 4);
    EXPECT_EQ(result, HXCOMM_OK);
    // The answer alone could belong to something else; the missing file shows that the remove was
    // really carried out.
    EXPECT_FALSE(fs::exists(root_ / "x.txt"));
    side.Disconnect(1);
}

// The terminal gives up on a silent PC after 8 s; an idle agent's keep-alives hold the line.
TEST_F(ClientAgentTest, IdleConnectionIsKeptAlive) {
    Terminal term(root_, "TERM09", dir_.path(), {"--timeout", "8"});
    ASSERT_TRUE(term.ready()) << term.Err();
    HXCOMM_HTInfo ht = SocketPort(HXCOMM_CRADLE_SOCK, term.port());
    HXCOMM_Param param = Folders(send_, recv_);
    CommProxy proxy(&ht, &param, nullptr);
    ASSERT_EQ(proxy.Connect(10), HXCOMM_OK);
    // 11 s without a request is 3 s more than the terminal's limit of 8 s, so without keep-alives
    // the link would be gone by now.
    std::this_thread::sleep_for(11s);
    EXPECT_EQ(proxy.IsConnect() & 3, 1);
    int count = -1;
    // The state above is the PC's view; a listing needs an answer from the terminal and so proves
    // that it has not given up either.
    EXPECT_EQ(proxy.FindFile("\\", &count, 10), HXCOMM_OK) << term.Err();
    EXPECT_EQ(proxy.Disconnect(10), HXCOMM_OK);
}

// The plug-in requests reach the terminal; a data request's answer has room to arrive.
TEST_F(ClientAgentTest, UserRequestsAreAnswered) {
    Terminal term(root_, "TERM10", dir_.path());
    ASSERT_TRUE(term.ready()) << term.Err();
    HXCOMM_HTInfo ht = SocketPort(HXCOMM_CRADLE_SOCK, term.port());
    HXCOMM_Param param = Folders(send_, recv_);
    CommProxy proxy(&ht, &param, nullptr);
    ASSERT_EQ(proxy.Connect(10), HXCOMM_OK);
    char data[1024] = "payload";
    EXPECT_EQ(proxy.SendData(7, data, 10), HXCOMM_OK);
    EXPECT_EQ(proxy.SendMessageA(1, 2, 3, 10), HXCOMM_OK);
    // A second data request after the message shows that the answers to the first two left the
    // link ready for another one.
    EXPECT_EQ(proxy.SendData(8, data, 10), HXCOMM_OK);
    EXPECT_EQ(proxy.Disconnect(10), HXCOMM_OK);
}

}  // namespace
}  // namespace agenttest

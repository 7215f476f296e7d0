// The client agent driven by the real proxy against the terminal simulator over TCP.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "agent_harness.h"
#include "linkengine/session/comm_proxy.h"

namespace agenttest {
namespace {

using namespace std::chrono_literals;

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

std::vector<std::string> Listing(CommProxy& proxy, const char* path, HXCOMM_RESULT* r) {
    int count = -1;
    *r = proxy.FindFile(path, &count, 10);
    std::vector<std::string> names;
    HXCOMM_FileInfo e{};
    while (proxy.FindFileNext(&e) == HXCOMM_OK) names.emplace_back(e.filename);
    EXPECT_EQ(static_cast<size_t>(count < 0 ? 0 : count), names.size());
    return names;
}

TEST_F(ClientAgentTest, WholeRoadThroughTheAgent) {
    Terminal term(root_, "TERM01", dir_.path());
    ASSERT_TRUE(term.ready()) << term.Err();
    // A name whose wire form has a 0x5C trail byte: only a conversion before the path is
    // split keeps it whole.
    const std::string name = "表ソ.txt";
    const std::string body = RandomBytes(300000, 7);
    WriteFile(send_ / name, body);
    WriteFile(root_ / "down.bin", RandomBytes(70000, 8));

    HXCOMM_HTInfo ht = SocketPort(HXCOMM_CRADLE_SOCK, term.port());
    HXCOMM_Param param = Folders(send_, recv_);
    CommProxy proxy(&ht, &param, nullptr);
    ASSERT_EQ(proxy.Connect(10), HXCOMM_OK) << term.Err();
    EXPECT_EQ(proxy.IsConnect() & 3, 1);
    HXCOMM_HTInfo info{};
    proxy.GetInfo(&info, nullptr, 0);
    EXPECT_STREQ(info.term_name, "TERM01");

    EXPECT_EQ(proxy.PutFile((send_ / name).c_str(), ("\\up\\" + name).c_str(), 10, 1, 1),
              HXCOMM_OK);
    EXPECT_EQ(ReadFile(root_ / "up" / name), body);

    HXCOMM_RESULT r;
    EXPECT_EQ(Listing(proxy, "\\up\\", &r), std::vector<std::string>{"\\up\\" + name});
    EXPECT_EQ(r, HXCOMM_OK);

    EXPECT_EQ(proxy.GetFile("\\down.bin", "got.bin", 10), HXCOMM_OK);
    EXPECT_EQ(ReadFile(recv_ / "got.bin"), ReadFile(root_ / "down.bin"));

    EXPECT_EQ(proxy.RenameFile(("\\up\\" + name).c_str(), "\\up\\ソ表.txt", 10), HXCOMM_OK);
    EXPECT_EQ(Names(root_ / "up"), std::vector<std::string>{"ソ表.txt"});
    EXPECT_EQ(proxy.RemoveFile("\\up\\ソ表.txt", 10), HXCOMM_OK);
    EXPECT_TRUE(Names(root_ / "up").empty());
    EXPECT_EQ(proxy.GetFile("\\missing.bin", "x.bin", 10), HXCOMM_FILENOTFOUND);

    const pid_t agent = proxy.AgentPid();
    ASSERT_GT(agent, 0);
    EXPECT_EQ(proxy.Disconnect(10), HXCOMM_OK);
    EXPECT_FALSE(proxy.HasAgent());
    EXPECT_NE(::kill(agent, 0), 0) << "the agent ends with its connection";
}

}  // namespace
}  // namespace agenttest

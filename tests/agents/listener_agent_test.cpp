// The listener driven by the real proxy, served by the terminal simulator calling in over TCP.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "agent_harness.h"
#include "linkengine/session/comm_proxy.h"

namespace agenttest {
namespace {

using namespace std::chrono_literals;

class ListenerAgentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        send_ = dir_.path() / "send";
        recv_ = dir_.path() / "recv";
        fs::create_directories(send_);
        fs::create_directories(recv_);
    }

    // hxrterm calling the PC on port and sending local as remote; its exit status.
    int CallAndPut(int port, const fs::path& local, const std::string& remote,
                   const std::string& tag) {
        Process call("hxrterm",
                     {"call", "tcp:127.0.0.1:" + std::to_string(port), "--name", "CALLER", "put",
                      local.string(), remote},
                     dir_.path(), tag);
        const int status = call.Wait(30s, true);
        if (status != 0) ADD_FAILURE() << call.Err();
        return status;
    }

    TempDir dir_;
    fs::path send_, recv_;
};

TEST_F(ListenerAgentTest, ServesCallingTerminalsAndReportsEachCycle) {
    const int port = FreePort();
    EventWindow events;
    HXCOMM_HTInfo ht = SocketPort(HXCOMM_CRADLE_SOCKSV, port);
    HXCOMM_Param param = Folders(send_, recv_, events.hwnd(), EventWindow::kMessage);
    CommProxy proxy(&ht, &param, nullptr);
    ASSERT_EQ(proxy.Listen(0), HXCOMM_OK);
    ASSERT_TRUE(events.WaitFor(1, 10s));
    ASSERT_TRUE(PumpUntil([&] { return WaitListening(port, 20ms); }, 10s));

    const std::string body = RandomBytes(150000, 21);
    WriteFile(dir_.path() / "one.bin", body);
    EXPECT_EQ(CallAndPut(port, dir_.path() / "one.bin", "\\in\\one.bin", "call1"), 0);
    EXPECT_EQ(ReadFile(recv_ / "in" / "one.bin"), body);
    // The terminal's session ended well; listening goes on.
    ASSERT_TRUE(events.WaitFor(3, HXCOMM_OK, 10s));
    ASSERT_TRUE(PumpUntil([&] { return events.Count(1) == 2; }, 10s));
    // The end of the cycle is posted and the next start sent, and a window serves sent
    // messages first: the two may arrive in either order.
    std::vector<uint64_t> codes = events.Codes();
    ASSERT_EQ(codes.size(), 4u);
    std::sort(codes.begin() + 2, codes.end());
    EXPECT_EQ(codes, (std::vector<uint64_t>{1, 2, 1, 3}));

    WriteFile(dir_.path() / "two.txt", "second terminal");
    ASSERT_TRUE(PumpUntil([&] { return WaitListening(port, 20ms); }, 10s));
    EXPECT_EQ(CallAndPut(port, dir_.path() / "two.txt", "two.txt", "call2"), 0);
    EXPECT_EQ(ReadFile(recv_ / "two.txt"), "second terminal");

    const pid_t agent = proxy.AgentPid();
    EXPECT_EQ(proxy.StopListening(), HXCOMM_OK);
    plat::msg::PumpPending();
    EXPECT_EQ(events.Count(3, HXCOMM_CANCELED), 1u) << "the stop is reported once";
    EXPECT_NE(::kill(agent, 0), 0);
}

// A listening socket of our own, on a free loopback port.
class OwnListener {
  public:
    OwnListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof at;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 &&
            ::listen(fd_, 4) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&at), &len) == 0) {
            port_ = ntohs(at.sin_port);
        }
    }
    ~OwnListener() { ::close(fd_); }
    int port() const { return port_; }
    // The next connection, or -1 after limit.
    int Accept(std::chrono::milliseconds limit) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(limit.count())) != 1) return -1;
        return ::accept(fd_, nullptr, nullptr);
    }

  private:
    int fd_ = -1;
    int port_ = 0;
};

TEST_F(ListenerAgentTest, TakesOverASocketAcceptedByTheCaller) {
    OwnListener own;
    ASSERT_GT(own.port(), 0);
    HXCOMM_HTInfo ht = SocketPort(HXCOMM_CRADLE_RFSV, own.port());
    HXCOMM_Param param = Folders(send_, recv_);
    CommProxy proxy(&ht, &param, nullptr);
    ASSERT_EQ(proxy.Listen(0), HXCOMM_OK);

    WriteFile(dir_.path() / "handed.txt", "through a handed-over socket");
    Process call("hxrterm",
                 {"call", "tcp:127.0.0.1:" + std::to_string(own.port()), "--name", "CALLER", "put",
                  (dir_.path() / "handed.txt").string(), "handed.txt"},
                 dir_.path(), "handed");
    const int fd = own.Accept(10s);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(proxy.SocketAccept(static_cast<uint32_t>(fd)), HXCOMM_OK);
    // The listener holds its own copy now.
    ::close(fd);
    EXPECT_EQ(call.Wait(30s), 0) << call.Err();
    EXPECT_EQ(ReadFile(recv_ / "handed.txt"), "through a handed-over socket");
    EXPECT_EQ(proxy.StopListening(), HXCOMM_OK);
}

}  // namespace
}  // namespace agenttest

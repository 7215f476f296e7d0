// Windows of other processes: peers are forked from the test and run their own loop.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/msg_api.h"
#include "platform_msg/msg_test_util.h"

namespace plat::msg {
namespace {

const std::string& kNamespace = msgtest::TestNamespace();

constexpr uint32_t kAdd = WM_USER + 1;       // send: wParam * 3 + lParam
constexpr uint32_t kOrdered = WM_USER + 2;   // post: wParam = sender, lParam = its sequence
constexpr uint32_t kReport = WM_USER + 3;    // send: wParam = window to report to when done
constexpr uint32_t kCallBack = WM_USER + 4;  // send: sends kTwice back to window wParam
constexpr uint32_t kTwice = WM_USER + 5;
constexpr uint32_t kWrite = WM_USER + 6;  // send with a descriptor: writes "peer" into it
constexpr uint32_t kHang = WM_USER + 7;   // send: tells the parent, then never answers
constexpr uint32_t kDone = WM_USER + 8;   // posted back: wParam = count, lParam = in order

constexpr int kSenders = 2;
constexpr int kEach = 3000;

// The peer: a window of class "PeerWindow" titled "peer" on its main thread.
int PeerMain(const std::function<void(uint32_t)>& report) {
    HWND report_to = 0;
    std::vector<int64_t> last(kSenders, -1);
    int count = 0;
    bool ordered = true;
    const HWND hwnd = CreateWindow(
        "PeerWindow", "peer", [&](HWND h, uint32_t m, uint64_t w, int64_t l) -> int64_t {
            switch (m) {
                case kAdd:
                    return static_cast<int64_t>(w) * 3 + l;
                case kOrdered:
                    if (w >= kSenders || l != last[w] + 1) ordered = false;
                    if (w < kSenders) last[w] = l;
                    if (++count == kSenders * kEach) {
                        PostMessage(report_to, kDone, count, ordered ? 1 : 0);
                    }
                    return 0;
                case kReport:
                    report_to = static_cast<HWND>(w);
                    return 1;
                case kCallBack:
                    return SendMessage(static_cast<HWND>(w), kTwice, 0, l) + 1000;
                case kWrite: {
                    const int fd = TakeMessageFd();
                    const int64_t wrote = fd >= 0 ? write(fd, "peer", 4) : -1;
                    if (fd >= 0) close(fd);
                    return wrote;
                }
                case kHang:
                    report(1);
                    pause();
                    return 0;
                case WM_DESTROY:
                    PostQuitMessage(3);
                    return 0;
                default:
                    return DefWindowProc(h, m, w, l);
            }
        });
    report(hwnd);
    return hwnd == 0 ? 1 : msgtest::RunLoop();
}

TEST(MsgProcess, PeerWindowIsFoundByProcessAndClass) {
    msgtest::Peer peer(PeerMain);
    const HWND hwnd = peer.Next();
    ASSERT_NE(hwnd, 0u);
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(FindWindowOf(peer.pid(), "PeerWindow"), hwnd);
    EXPECT_EQ(FindWindowOf(peer.pid(), "DmyWindow"), 0u);
    EXPECT_EQ(FindWindowOf(getpid(), "PeerWindow"), 0u);
    EXPECT_EQ(GetClassName(hwnd), "PeerWindow");
    EXPECT_EQ(GetWindowText(hwnd), "peer");
    EXPECT_EQ(WindowProcess(hwnd), peer.pid());
    const auto info = DescribeWindow(hwnd);
    ASSERT_TRUE(info);
    EXPECT_NE(info->start_time, 0u);
    const auto all = EnumWindows(std::nullopt, "PeerWindow");
    EXPECT_NE(std::find(all.begin(), all.end(), hwnd), all.end());
    // Closing it ends the peer's loop with the code its WM_DESTROY gave.
    EXPECT_EQ(SendMessage(hwnd, WM_CLOSE, 0, 0), 0);
    EXPECT_EQ(peer.Reap(), 3);
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST(MsgProcess, SendReturnsTheResultAndNestedSendsComeBack) {
    msgtest::Peer peer(PeerMain);
    const HWND hwnd = peer.Next();
    ASSERT_NE(hwnd, 0u);
    const HWND mine = CreateWindow("Parent", "", [](HWND h, uint32_t m, uint64_t w, int64_t l) {
        return m == kTwice ? l * 2 : DefWindowProc(h, m, w, l);
    });
    struct Case {
        uint32_t message;
        uint64_t w;
        int64_t l;
        int64_t expected;
    };
    const Case cases[] = {
        {kAdd, 5, 1, 16},
        {kAdd, 0, -7, -7},
        {kAdd, 1ull << 40, 0, int64_t{3} << 40},  // parameters are 64-bit
        {kCallBack, mine, 21, 1042},              // the peer calls back while we wait
        {WM_USER + 99, 0, 0, 0},                  // default handling
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SendMessage(hwnd, c.message, c.w, c.l), c.expected) << c.message;
    }
    // The same from a second thread of ours, with the call-back to this thread's window.
    int64_t from_thread = 0;
    std::atomic<bool> finished{false};
    std::thread other([&] {
        from_thread = SendMessage(hwnd, kCallBack, mine, 4);
        finished = true;
        PostMessage(mine, WM_USER, 0, 0);  // wakes the pumping thread
    });
    EXPECT_TRUE(PumpUntil([&] { return finished.load(); }, 5000));
    other.join();
    EXPECT_EQ(from_thread, 1008);
    DestroyWindow(mine);
}

TEST(MsgProcess, PostsFromSeveralThreadsArriveInOrder) {
    msgtest::Peer peer(PeerMain);
    const HWND hwnd = peer.Next();
    ASSERT_NE(hwnd, 0u);
    uint64_t done_count = 0;
    int64_t done_ordered = -1;
    const HWND mine = CreateWindow("Parent", "", [&](HWND h, uint32_t m, uint64_t w, int64_t l) {
        if (m != kDone) return DefWindowProc(h, m, w, l);
        done_count = w;
        done_ordered = l;
        return int64_t{0};
    });
    ASSERT_EQ(SendMessage(hwnd, kReport, mine, 0), 1);
    std::atomic<int> failed{0};
    std::vector<std::thread> senders;
    for (int s = 0; s < kSenders; ++s) {
        senders.emplace_back([&, s] {
            for (int i = 0; i < kEach; ++i) {
                if (!PostMessage(hwnd, kOrdered, s, i)) ++failed;
            }
        });
    }
    for (auto& t : senders) t.join();
    ASSERT_EQ(failed, 0);
    EXPECT_TRUE(PumpUntil([&] { return done_ordered >= 0; }, 5000));
    EXPECT_EQ(done_count, uint64_t{kSenders * kEach});
    EXPECT_EQ(done_ordered, 1);
    DestroyWindow(mine);
}

TEST(MsgProcess, DescriptorReachesThePeer) {
    msgtest::Peer peer(PeerMain);
    const HWND hwnd = peer.Next();
    ASSERT_NE(hwnd, 0u);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    EXPECT_EQ(SendMessage(hwnd, kWrite, 0, 0, fds[1]), 4);
    // A posted one works the same way; the peer's answer is only its write.
    ASSERT_TRUE(PostMessage(hwnd, kWrite, 0, 0, fds[1]));
    close(fds[1]);
    char buffer[16] = {};
    size_t got = 0;
    while (got < 8) {
        const ssize_t n = read(fds[0], buffer + got, sizeof buffer - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    EXPECT_EQ(std::string(buffer, got), "peerpeer");
    // Once the peer has closed its copies the pipe ends.
    EXPECT_EQ(read(fds[0], buffer, sizeof buffer), 0);
    close(fds[0]);
}

TEST(MsgProcess, SendToAProcessThatDiesFailsAtOnce) {
    msgtest::Peer peer(PeerMain);
    const HWND hwnd = peer.Next();
    ASSERT_NE(hwnd, 0u);
    std::thread killer([&] {
        if (peer.Next() == 1) kill(peer.pid(), SIGKILL);  // the peer is inside kHang now
    });
    EXPECT_EQ(SendMessage(hwnd, kHang, 0, 0), 0);
    killer.join();
    peer.Reap();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(FindWindowOf(peer.pid(), "PeerWindow"), 0u);
    EXPECT_FALSE(PostMessage(hwnd, kAdd, 0, 0));
    EXPECT_EQ(SendMessage(hwnd, kAdd, 1, 1), 0);
    EXPECT_EQ(GetClassName(hwnd), "");
}

TEST(MsgProcess, WindowOfAKilledProcessIsNoLongerFound) {
    pid_t pid = 0;
    HWND hwnd = 0;
    {
        msgtest::Peer peer(PeerMain);
        hwnd = peer.Next();
        pid = peer.pid();
        ASSERT_EQ(FindWindowOf(pid, "PeerWindow"), hwnd);
    }  // killed and reaped
    EXPECT_EQ(FindWindowOf(pid, "PeerWindow"), 0u);
    EXPECT_TRUE(EnumWindows(pid).empty());
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(WindowProcess(hwnd), 0);
}

TEST(MsgProcess, ParallelNamespacesDoNotMeet) {
    msgtest::Peer peer([](const std::function<void(uint32_t)>& report) {
        setenv("HXR_IPC_NS", (kNamespace + "other").c_str(), 1);
        return PeerMain(report);
    });
    const HWND hwnd = peer.Next();
    ASSERT_NE(hwnd, 0u);
    EXPECT_EQ(FindWindowOf(peer.pid(), "PeerWindow"), 0u);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_FALSE(PostMessage(hwnd, kAdd, 0, 0));
    EXPECT_EQ(SendMessage(hwnd, kAdd, 1, 1), 0);
}

TEST(MsgProcess, ChildOfAForkStartsWithoutTheParentsWindows) {
#if defined(__SANITIZE_ADDRESS__)
    // This sanitizer's allocator does not take its locks across fork: a child forked while
    // another thread of the parent allocates can block for good on the first allocation of a
    // thread of its own (seen about once in 80 runs). The normal build runs the test.
    GTEST_SKIP() << "fork of a process with threads is not safe under the address sanitizer";
#endif
    const HWND mine = CreateWindow("Parent", "parent", DefWindowProc);
    msgtest::Peer peer([mine](const std::function<void(uint32_t)>& report) {
        // Not the child's own window any more, but still reachable as the parent's.
        const bool own = SetWindowText(mine, "x");
        report(own ? 0 : 1);
        report(FindWindowOf(getppid(), "Parent") == mine ? 1 : 0);
        return 0;
    });
    EXPECT_EQ(peer.Next(), 1u);
    EXPECT_EQ(peer.Next(), 1u);
    EXPECT_EQ(peer.Reap(), 0);
    EXPECT_TRUE(IsWindow(mine));
    EXPECT_EQ(GetWindowText(mine), "parent");
    DestroyWindow(mine);
}

}  // namespace
}  // namespace plat::msg

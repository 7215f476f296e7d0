// Windows, queues, timers and loops within one process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/msg_api.h"
#include "platform_msg/msg_test_util.h"

namespace plat::msg {
namespace {

// The initializer matters for its side effect: it sets HXR_IPC_NS during static initialization,
// ahead of the tests and their first call into the message layer.
const std::string& kNamespace = msgtest::TestNamespace();

bool Readable(int fd) {
    // A zero timeout only looks at the present state and never waits.
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) == 1;
}

// A thread with a window and a running loop; the loop ends when the window gets WM_CLOSE.
class Worker {
  public:
    // Creates the window on the new thread, because a window belongs to the thread that makes it.
    // The constructor returns only once hwnd_ is set, which also keeps m, cv and ready alive while
    // the thread uses them by reference.
    explicit Worker(WndProc proc) {
        std::mutex m;
        std::condition_variable cv;
        bool ready = false;
        thread_ = std::thread([&, proc = std::move(proc)] {
            const HWND hwnd = CreateWindow("WorkerWindow", "worker",
                                           [proc](HWND h, uint32_t msg, uint64_t w, int64_t l) {
                                               if (msg == WM_CLOSE) {
                                                   // Asks the loop to end, then lets the default
                                                   // handling destroy the window, both on the owning
                                                   // thread. The caller's procedure does not see
                                                   // WM_CLOSE.
                                                   PostQuitMessage(0);
                                                   return DefWindowProc(h, msg, w, l);
                                               }
                                               return proc(h, msg, w, l);
                                           });
            {
                // Notified under the lock: the waiting constructor owns m and cv.
                std::lock_guard lock(m);
                hwnd_ = hwnd;
                ready = true;
                cv.notify_all();
            }
            msgtest::RunLoop();
        });
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return ready; });
    }
    ~Worker() {
        // The destructor posts and then joins, so it waits until the loop gets to the message; a
        // procedure that never returns would block it here.
        PostMessage(hwnd_, WM_CLOSE, 0, 0);
        thread_.join();
    }
    HWND hwnd() const { return hwnd_; }

  private:
    // Written under the constructor's lock and not changed afterwards, so hwnd() can read it
    // without one.
    HWND hwnd_ = 0;
    std::thread thread_;
};

TEST(MsgLocal, WindowHasIdClassTitleAndOwner) {
    const HWND hwnd = CreateWindow("DmyWindow", "COM1", DefWindowProc);
    ASSERT_NE(hwnd, 0u);
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(GetClassName(hwnd), "DmyWindow");
    EXPECT_EQ(GetWindowText(hwnd), "COM1");
    EXPECT_EQ(WindowProcess(hwnd), getpid());
    EXPECT_EQ(WindowThread(hwnd), CurrentThreadId());
    EXPECT_EQ(FindWindowOf(getpid(), "DmyWindow"), hwnd);
    EXPECT_TRUE(SetWindowText(hwnd, "COM2"));
    EXPECT_EQ(GetWindowText(hwnd), "COM2");
    EXPECT_TRUE(DestroyWindow(hwnd));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(FindWindowOf(getpid(), "DmyWindow"), 0u);
    EXPECT_EQ(GetClassName(hwnd), "");
    EXPECT_FALSE(DestroyWindow(hwnd));
}

TEST(MsgLocal, LongTextsAreCutAndEmptyProcedureRefused) {
    const std::string long_title(400, 't');
    const HWND hwnd = CreateWindow("C", long_title, DefWindowProc);
    ASSERT_NE(hwnd, 0u);
    // The 400 characters exercise the cut only while kMaxWindowText is below 400; with a larger
    // limit substr would return the whole title.
    EXPECT_EQ(GetWindowText(hwnd), long_title.substr(0, kMaxWindowText));
    DestroyWindow(hwnd);
    EXPECT_EQ(CreateWindow("C", "t", WndProc{}), 0u);
}

TEST(MsgLocal, MessagesToMissingWindowsFail) {
    const HWND hwnd = CreateWindow("Gone", "", DefWindowProc);
    ASSERT_TRUE(DestroyWindow(hwnd));
    // Two kinds of missing window: the id 0, and an id that was valid until its window was
    // destroyed.
    for (HWND target : {HWND{0}, hwnd}) {
        EXPECT_FALSE(PostMessage(target, WM_USER, 1, 2)) << target;
        EXPECT_EQ(SendMessage(target, WM_USER, 1, 2), 0) << target;
        EXPECT_FALSE(IsWindow(target)) << target;
        EXPECT_FALSE(SetTimer(target, 1, 10)) << target;
    }
}

TEST(MsgLocal, DestroyCallsProcedureAndOnlyTheOwnerMayDestroy) {
    std::vector<uint32_t> seen;
    const HWND hwnd = CreateWindow("D", "", [&](HWND h, uint32_t m, uint64_t w, int64_t l) {
        seen.push_back(m);
        if (m == WM_DESTROY) {
            EXPECT_TRUE(IsWindow(h));  // still there while it is told
        }
        return DefWindowProc(h, m, w, l);
    });
    bool other_thread_result = true;
    std::thread([&] { other_thread_result = DestroyWindow(hwnd); }).join();
    EXPECT_FALSE(other_thread_result);
    EXPECT_TRUE(IsWindow(hwnd));
    // WM_CLOSE through the default handling destroys the window.
    EXPECT_EQ(SendMessage(hwnd, WM_CLOSE, 0, 0), 0);
    EXPECT_FALSE(IsWindow(hwnd));
    // The exact list also shows that the refused call from the other thread sent no WM_DESTROY.
    EXPECT_EQ(seen, (std::vector<uint32_t>{WM_CLOSE, WM_DESTROY}));
}

TEST(MsgLocal, PostsKeepTheirOrderPerSenderThread) {
    constexpr int kSenders = 4;
    constexpr int kEach = 2500;
    // Starting at -1 makes 0 the first number expected from each sender. The procedure runs on
    // this thread, so last, received and ordered need no lock.
    std::vector<int64_t> last(kSenders, -1);
    int received = 0;
    bool ordered = true;
    const HWND hwnd = CreateWindow("Order", "", [&](HWND h, uint32_t m, uint64_t w, int64_t l) {
        if (m != WM_USER) return DefWindowProc(h, m, w, l);
        // wParam is the sender and lParam its running number. Senders may interleave freely; only
        // a gap, repeat or swap within one sender clears the flag.
        if (l != last[w] + 1) ordered = false;
        last[w] = l;
        ++received;
        return int64_t{0};
    });
    // Atomic because the sender threads raise it while the pumping thread reads it.
    std::atomic<int> failed{0};
    std::vector<std::thread> senders;
    for (int s = 0; s < kSenders; ++s) {
        senders.emplace_back([&, s] {
            for (int i = 0; i < kEach; ++i) {
                if (!PostMessage(hwnd, WM_USER, s, i)) ++failed;
            }
        });
    }
    // Pumps while the senders are still running. Failed posts count towards the 4 * 2500 = 10000,
    // so a refused post ends the wait at once and shows up in the check of failed instead of as a
    // timeout.
    EXPECT_TRUE(PumpUntil([&] { return received + failed == kSenders * kEach; }, 5000));
    for (auto& t : senders) t.join();
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(ordered);
    DestroyWindow(hwnd);
}

TEST(MsgLocal, SendAcrossThreadsReturnsTheResultAndNestedSendsDoNotDeadlock) {
    // This thread's window answers the worker's call-back while this thread waits in its send.
    const HWND mine = CreateWindow("Main", "", [](HWND h, uint32_t m, uint64_t w, int64_t l) {
        if (m == WM_USER + 1) return static_cast<int64_t>(w) * 10;
        return DefWindowProc(h, m, w, l);
    });
    Worker worker([mine](HWND, uint32_t m, uint64_t w, int64_t l) -> int64_t {
        if (m == WM_USER) return static_cast<int64_t>(w) + l;
        // Runs while the main thread is itself blocked in a send to this worker. For w = 7 the
        // main window answers 70, and adding 1 gives the 71 expected below.
        if (m == WM_USER + 2) return SendMessage(mine, WM_USER + 1, w, 0) + 1;
        return 0;
    });
    EXPECT_EQ(SendMessage(worker.hwnd(), WM_USER, 40, 2), 42);
    EXPECT_EQ(SendMessage(worker.hwnd(), WM_USER + 2, 7, 0), 71);
    // A negative sum checks that the sign of both lParam and the result survives the trip.
    EXPECT_EQ(SendMessage(worker.hwnd(), WM_USER, 0, -5), -5);
    DestroyWindow(mine);
}

TEST(MsgLocal, SentMessagesAreServedWhileWaitingAndBeforePosted) {
    // Needs no lock: both entries are added by the procedure of a window owned by this thread.
    std::vector<std::string> log;
    const HWND mine = CreateWindow("Main", "", [&](HWND h, uint32_t m, uint64_t w, int64_t l) {
        if (m == WM_USER + 1) log.push_back("sent");
        if (m == WM_USER + 2) log.push_back("posted");
        return DefWindowProc(h, m, w, l);
    });
    Worker worker([mine](HWND, uint32_t m, uint64_t, int64_t) -> int64_t {
        if (m != WM_USER) return 0;
        // Posted before the send on purpose, so that the log shows the sent message overtaking an
        // older posted one.
        EXPECT_TRUE(PostMessage(mine, WM_USER + 2, 0, 0));
        SendMessage(mine, WM_USER + 1, 0, 0);
        return 1;
    });
    EXPECT_EQ(SendMessage(worker.hwnd(), WM_USER, 0, 0), 1);
    // Inside the send only the sent message was served; the posted one waits for the loop.
    EXPECT_EQ(log, (std::vector<std::string>{"sent"}));
    PumpPending();
    EXPECT_EQ(log, (std::vector<std::string>{"sent", "posted"}));
    DestroyWindow(mine);
}

TEST(MsgLocal, SendEndsWithZeroWhenTheOwnerThreadEnds) {
    HWND hwnd = 0;
    std::atomic<bool> created{false};
    std::thread owner([&] {
        hwnd = CreateWindow("Leaving", "",
                            [](HWND, uint32_t, uint64_t, int64_t) { return int64_t{99}; });
        // Set after hwnd is written, so the thread spinning on it reads a finished window id.
        created = true;
        WaitMessage(5000);  // the send arrives; the thread ends without serving it
    });
    while (!created) std::this_thread::yield();
    // The procedure would answer 99, so 0 shows that the send was given up and not served late.
    EXPECT_EQ(SendMessage(hwnd, WM_USER, 0, 0), 0);
    owner.join();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_FALSE(PostMessage(hwnd, WM_USER, 0, 0));
}

TEST(MsgLocal, ThreadMessagesNeedAQueue) {
    std::mutex m;
    std::condition_variable cv;
    // Both threads move in turns: 1 the id is known, 2 the queue may be made, 3 it exists, 4 the
    // messages are posted. The waits test step itself, so a notification sent before the other
    // side waits is not lost.
    int step = 0;
    pid_t tid = 0;
    std::thread worker([&] {
        std::unique_lock lock(m);
        tid = CurrentThreadId();
        step = 1;
        cv.notify_all();
        cv.wait(lock, [&] { return step == 2; });
        EnsureQueue();
        step = 3;
        cv.notify_all();
        cv.wait(lock, [&] { return step == 4; });
        Msg msg;
        lock.unlock();
        // Both messages were posted before step became 4, so they are already queued and come out
        // in posting order.
        EXPECT_TRUE(GetMessage(msg));
        EXPECT_EQ(msg.hwnd, 0u);
        EXPECT_EQ(msg.message, WM_USER + 3);
        EXPECT_EQ(msg.wParam, 5u);
        // The false return ends a loop, yet msg is still filled in; RunLoop depends on this to
        // return the exit code from wParam.
        EXPECT_FALSE(GetMessage(msg));  // the quit request
        EXPECT_EQ(msg.message, WM_QUIT);
        EXPECT_EQ(msg.wParam, 1u);
    });
    std::unique_lock lock(m);
    cv.wait(lock, [&] { return step == 1; });
    EXPECT_FALSE(PostThreadMessage(tid, WM_USER + 3, 5, 0));  // no queue yet
    step = 2;
    cv.notify_all();
    cv.wait(lock, [&] { return step == 3; });
    EXPECT_TRUE(PostThreadMessage(tid, WM_USER + 3, 5, 0));
    EXPECT_TRUE(PostThreadMessage(tid, WM_QUIT, 1, 0));
    step = 4;
    cv.notify_all();
    lock.unlock();
    worker.join();
    EXPECT_FALSE(PostThreadMessage(tid, WM_USER, 0, 0));  // the thread has ended
    EXPECT_FALSE(PostThreadMessage(0, WM_USER, 0, 0));
}

TEST(MsgLocal, QuitEndsPumpingAndStaysForTheOuterLoop) {
    EnsureQueue();
    PostQuitMessage(7);
    // Pumping reports the quit request without taking it, so a nested pump cannot swallow what the
    // outer loop needs to end. GetMessage below is what removes it.
    EXPECT_FALSE(PumpPending());
    EXPECT_FALSE(PumpUntil([] { return false; }, 1000));
    Msg msg;
    EXPECT_FALSE(GetMessage(msg));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_TRUE(PumpPending());  // taken by GetMessage: gone
}

TEST(MsgLocal, TimersWaitForPostedMessagesAndJoinMissedExpiries) {
    std::vector<std::pair<uint32_t, uint64_t>> seen;
    const HWND hwnd = CreateWindow("Timed", "", [&](HWND h, uint32_t m, uint64_t w, int64_t l) {
        if (m == WM_TIMER || m == WM_USER) seen.emplace_back(m, w);
        return DefWindowProc(h, m, w, l);
    });
    // The first 10 is the timer's id, which arrives as wParam; the second is its period in
    // milliseconds.
    ASSERT_TRUE(SetTimer(hwnd, 10, 10));
    for (uint64_t i = 0; i < 3; ++i) ASSERT_TRUE(PostMessage(hwnd, WM_USER, i, 0));
    // About eight periods of 10 ms go by, yet the list below holds a single WM_TIMER, placed after
    // the three posts although the timer expired long before the pump.
    usleep(80 * 1000);  // several periods pass without pumping
    PumpPending();
    const std::vector<std::pair<uint32_t, uint64_t>> first{
        {WM_USER, 0}, {WM_USER, 1}, {WM_USER, 2}, {WM_TIMER, 10}};
    EXPECT_EQ(seen, first);
    // It keeps firing, and stops once killed.
    EXPECT_TRUE(PumpUntil([&] { return seen.size() >= 6; }, 3000));
    EXPECT_TRUE(KillTimer(hwnd, 10));
    EXPECT_FALSE(KillTimer(hwnd, 10));
    const size_t count = seen.size();
    // The condition never holds, so this pumps for the full 50 ms, time enough for about five
    // expiries if the timer were still running.
    PumpUntil([] { return false; }, 50);
    EXPECT_EQ(seen.size(), count);
    DestroyWindow(hwnd);
}

TEST(MsgLocal, TimersOfOneWindowAreKeptApartById) {
    std::vector<uint64_t> ids;
    const HWND hwnd = CreateWindow("Timed", "", [&](HWND h, uint32_t m, uint64_t w, int64_t l) {
        if (m == WM_TIMER) ids.push_back(w);
        return DefWindowProc(h, m, w, l);
    });
    SetTimer(hwnd, 1, 10);
    // A different id adds a second timer beside the first, and the wait below ends only when both
    // ids have been seen.
    SetTimer(hwnd, 2, 10);
    EXPECT_TRUE(PumpUntil(
        [&] {
            return std::count(ids.begin(), ids.end(), 1u) > 0 &&
                   std::count(ids.begin(), ids.end(), 2u) > 0;
        },
        3000));
    DestroyWindow(hwnd);  // takes its timers along
    // Cleared after the window is destroyed, so anything found after the next 40 ms of pumping
    // must come from a timer that outlived it.
    ids.clear();
    PumpUntil([] { return false; }, 40);
    EXPECT_TRUE(ids.empty());
}

TEST(MsgLocal, PumpUntilEndsAtTheTimeoutOrWhenDone) {
    EnsureQueue();
    EXPECT_FALSE(PumpUntil([] { return false; }, 30));
    // Even with a timeout of 0 the condition is tested, and a condition that already holds counts
    // as success.
    EXPECT_TRUE(PumpUntil([] { return true; }, 0));
    // A plain bool is enough: the other thread only posts, and the procedure sets the flag on this
    // thread from inside the pump.
    bool flag = false;
    const HWND hwnd = CreateWindow("Flag", "", [&](HWND h, uint32_t m, uint64_t w, int64_t l) {
        if (m == WM_USER) flag = true;
        return DefWindowProc(h, m, w, l);
    });
    std::thread poster([hwnd] { PostMessage(hwnd, WM_USER, 0, 0); });
    EXPECT_TRUE(PumpUntil([&] { return flag; }, -1));
    poster.join();
    DestroyWindow(hwnd);
}

TEST(MsgLocal, QueueEventFdIsReadableWhileWorkWaits) {
    const HWND hwnd = CreateWindow("Evt", "", DefWindowProc);
    const int fd = QueueEventFd();
    ASSERT_GE(fd, 0);
    // Empties the queue first, so that the readable state seen later can only come from the
    // message posted below.
    PumpPending();
    EXPECT_FALSE(Readable(fd));
    // Joined before the check, so the post is complete when the descriptor is looked at.
    std::thread([hwnd] { PostMessage(hwnd, WM_USER, 0, 0); }).join();
    EXPECT_TRUE(Readable(fd));
    PumpPending();
    EXPECT_FALSE(Readable(fd));
    SetTimer(hwnd, 3, 10);
    // Polls the descriptor as a foreign event loop would; 2000 ms is only an upper bound for a 10
    // ms timer.
    pollfd p{fd, POLLIN, 0};
    EXPECT_EQ(poll(&p, 1, 2000), 1);  // the timer's expiry wakes an outside loop too
    PumpPending();
    EXPECT_FALSE(Readable(fd));
    DestroyWindow(hwnd);
}

TEST(MsgLocal, DescriptorTravelsWithAMessageAndUntakenOnesAreClosed) {
    bool take = true;
    const HWND hwnd = CreateWindow("Fd", "", [&](HWND h, uint32_t m, uint64_t w, int64_t l) {
        if (m != WM_USER) return DefWindowProc(h, m, w, l);
        // Returns without taking the descriptor, which leaves closing it to the message layer.
        if (!take) return int64_t{0};
        // Taking the descriptor makes this procedure its owner, so it must close it. That does not
        // touch the sender's fds[1], which is used again for later messages.
        const int fd = TakeMessageFd();
        const int64_t wrote = fd >= 0 ? write(fd, "hi", 2) : -1;
        if (fd >= 0) close(fd);
        return wrote;
    });
    Worker worker([hwnd](HWND, uint32_t m, uint64_t w, int64_t) -> int64_t {
        // The descriptor number can travel as a plain wParam here because the worker is a thread
        // of the same process; the inner send then passes it on as a real descriptor.
        return m == WM_USER ? SendMessage(hwnd, WM_USER, 0, 0, static_cast<int>(w)) : 0;
    });
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // Posted from this thread, sent from another one.
    ASSERT_TRUE(PostMessage(hwnd, WM_USER, 0, 0, fds[1]));
    PumpPending();
    // This thread serves the inner send while it waits for the outer one. The 2 is the number of
    // bytes written, handed back through both sends.
    EXPECT_EQ(SendMessage(worker.hwnd(), WM_USER, static_cast<uint64_t>(fds[1]), 0), 2);
    take = false;
    ASSERT_TRUE(PostMessage(hwnd, WM_USER, 0, 0, fds[1]));
    PumpPending();
    close(fds[1]);  // every copy is closed now, so the reader sees the end
    char buffer[8] = {};
    // Two deliveries of "hi" make 4 bytes; the third message was not taken and wrote nothing.
    EXPECT_EQ(read(fds[0], buffer, sizeof buffer), 4);
    EXPECT_EQ(std::string(buffer, 4), "hihi");
    // Returns 0 only when no write end is left; a copy still open anywhere would make this read
    // block.
    EXPECT_EQ(read(fds[0], buffer, sizeof buffer), 0);
    close(fds[0]);
    EXPECT_FALSE(PostMessage(hwnd, WM_USER, 0, 0, 987654));  // not a descriptor
    DestroyWindow(hwnd);
}

TEST(MsgLocal, WindowsOfAnEndedThreadAreGone) {
    HWND hwnd = 0;
    std::thread([&] { hwnd = CreateWindow("Short", "", DefWindowProc); }).join();
    // Shows that the window did exist, so the checks below are about its removal and not about a
    // failed creation.
    ASSERT_NE(hwnd, 0u);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(FindWindowOf(getpid(), "Short"), 0u);
}

}  // namespace
}  // namespace plat::msg

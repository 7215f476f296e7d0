/*
 * Checks a watch that calls back when a given process ends. The tests start a real child, hand its
 * id to the watch and count calls in an atomic, which Eventually polls while the callback arrives.
 * Stop must end the calls, and a process that has ended but is not yet reaped must still be
 * reported.
 */
#include "platform/proc_end_watch.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/proc_child.h"

namespace {

using namespace std::chrono_literals;
using plat::proc::EndWatch;

// A child that runs until it is killed.
bool StartSleeper(plat::proc::Child& child) {
    return plat::proc::Spawn("/bin/sleep", {"60"}, child) == 0;
}

bool Eventually(const std::atomic<int>& count, int want) {
    // At most 1000 pauses of 10 ms, so a missing callback fails after about ten seconds instead of
    // hanging.
    for (int i = 0; i < 1000 && count != want; ++i) std::this_thread::sleep_for(10ms);
    return count == want;
}

TEST(EndWatch, CallbackRunsOnceWhenTheProcessEndsAndMayReapIt) {
    plat::proc::Child child;
    ASSERT_TRUE(StartSleeper(child));
    std::atomic<int> calls{0};
    std::atomic<bool> reaped{false};
    EndWatch watch;
    ASSERT_TRUE(watch.Start(child.Pid(), [&] {
        reaped = plat::proc::ExitCode(child).has_value();
        // Counted last, so once the test sees 1 the value of `reaped` is already stored.
        ++calls;
    }));
    EXPECT_TRUE(watch.Watching());
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(calls, 0) << "a running process is no end";

    ASSERT_TRUE(plat::proc::Kill(child));
    EXPECT_TRUE(Eventually(calls, 1));
    watch.Stop();
    // Checked again after Stop, when a second, unwanted call would have been counted.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(reaped);
    EXPECT_EQ(*plat::proc::ExitCode(child), 128 + SIGKILL);
}

TEST(EndWatch, StoppedWatchNeverCallsBack) {
    plat::proc::Child child;
    ASSERT_TRUE(StartSleeper(child));
    std::atomic<int> calls{0};
    {
        EndWatch watch;
        ASSERT_TRUE(watch.Start(child.Pid(), [&] { ++calls; }));
        watch.Stop();
        EXPECT_FALSE(watch.Watching());
        // The process ends after Stop but while the watch object still exists, so a call that
        // slipped through would be counted.
        ASSERT_TRUE(plat::proc::Kill(child));
        plat::proc::WaitExit(child, 5000);
    }
    EXPECT_EQ(calls, 0);
}

TEST(EndWatch, ProcessThatAlreadyEndedIsReportedAtOnce) {
    plat::proc::Child child;
    ASSERT_TRUE(plat::proc::Spawn("/bin/true", {}, child) == 0);
    // Ended but not reaped: the id still names it.
    siginfo_t info{};
    // WNOWAIT waits for the end without collecting the status, so the id stays reserved and cannot
    // pass to another process.
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(child.Pid()), &info, WEXITED | WNOWAIT), 0);
    std::atomic<int> calls{0};
    EndWatch watch;
    ASSERT_TRUE(watch.Start(child.Pid(), [&] { ++calls; }));
    EXPECT_TRUE(Eventually(calls, 1));
}

TEST(EndWatch, NoSuchProcessWatchesNothing) {
    EndWatch watch;
    // Id 0 and, on the next line, an empty callback are both refused, and neither leaves a watch
    // behind.
    EXPECT_FALSE(watch.Start(0, [] {}));
    EXPECT_FALSE(watch.Start(getpid(), {}));
    EXPECT_FALSE(watch.Watching());
}

}  // namespace

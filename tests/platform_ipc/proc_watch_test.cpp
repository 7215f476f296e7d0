/*
 * Checks a process watch against real forked processes: a direct child, a grandchild reaped by its
 * own parent, and ids with nothing behind them. In each kill test the watch is opened while the
 * target is still paused, because it must attach before the process goes away. Pipes fix the order
 * between the processes in the grandchild case.
 */
#include "platform/proc_watch.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <climits>

#include "platform_ipc/ipc_test_support.h"

namespace {

using plat::proc::ProcessWatch;

// Waits for the watched process to show as ended (bounded: the kill was already sent).
bool EndsSoon(const ProcessWatch& watch) {
    // At most 500 sleeps of 10 ms, so about 5 s; poll with no descriptors is just a sleep.
    for (int i = 0; i < 500; ++i) {
        if (watch.Ended()) return true;
        poll(nullptr, 0, 10);
    }
    return false;
}

TEST(ProcessWatch, KilledAndReapedChildHasEnded) {
    pid_t child = ipc_test::Fork([] {
        pause();
        return 0;
    });
    ProcessWatch watch;
    ASSERT_TRUE(watch.Open(child));
    EXPECT_EQ(watch.Pid(), child);
    EXPECT_FALSE(watch.Ended());
    ipc_test::KillAndReap(child);
    // Reaped: the id names nothing now, but the descriptor still tells.
    EXPECT_TRUE(watch.Ended());
}

TEST(ProcessWatch, ProcessReapedByItsOwnParentHasEnded) {
    // A grandchild: its parent (not this process) reaps it, as a proxy's host would.
    ipc_test::Pipe pid_pipe;
    ipc_test::Pipe go;
    ipc_test::Pipe reaped;
    pid_t middle = ipc_test::Fork([&] {
        pid_t grandchild = ipc_test::Fork([] {
            pause();
            return 0;
        });
        // Sends the id as four bytes, lowest first: 0x00012345 goes out as 45 23 01 00.
        for (int shift = 0; shift < 32; shift += 8) {
            pid_pipe.Notify(static_cast<char>((grandchild >> shift) & 0xFF));
        }
        // Holds the kill back until the test has opened its watch on the living grandchild.
        if (!go.Wait()) return 1;
        ipc_test::KillAndReap(grandchild);
        reaped.Notify();
        return 0;
    });
    pid_t grandchild = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        std::optional<char> b = pid_pipe.Wait();
        ASSERT_TRUE(b.has_value());
        // Without the unsigned char cast a byte such as 0x80 could be sign-extended and set all
        // the higher bits of the id.
        grandchild |= static_cast<pid_t>(static_cast<unsigned char>(*b)) << shift;
    }
    ProcessWatch watch;
    ASSERT_TRUE(watch.Open(grandchild));
    EXPECT_FALSE(watch.Ended());
    go.Notify();
    ASSERT_TRUE(reaped.Wait());
    EXPECT_TRUE(EndsSoon(watch));
    EXPECT_EQ(ipc_test::Join(middle), 0);
}

TEST(ProcessWatch, NothingToWatch) {
    ProcessWatch watch;
    EXPECT_FALSE(watch.Opened());
    EXPECT_FALSE(watch.Ended());
    EXPECT_FALSE(watch.Open(0));
    EXPECT_FALSE(watch.Open(-1));
    EXPECT_FALSE(watch.Open(INT_MAX));
    // False also after failed opens, so a false result alone does not mean that a process is
    // alive.
    EXPECT_FALSE(watch.Ended());
    ASSERT_TRUE(watch.Open(getpid()));
    EXPECT_FALSE(watch.Ended());
    ProcessWatch moved = std::move(watch);
    EXPECT_FALSE(watch.Opened());
    EXPECT_TRUE(moved.Opened());
}

}  // namespace

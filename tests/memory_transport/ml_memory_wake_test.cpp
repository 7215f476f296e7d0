// The wake-up words of the link block: a waiting side is woken by the other's write, and a side
// that never wakes it (an older program, a block made without the words) is still seen through
// the 50 ms checks.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "linkengine/transport/ml_memory.h"
#include "platform/ipc_shared_block.h"
#include "platform_ipc/ipc_test_support.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Generous: the waits under test end after one 50 ms step at most.
constexpr long kLongWaitMs = 20000;
constexpr auto kWellBefore = 15s;

// Writes the bytes into a lane of the raw block as a program that knows nothing of the wake-up
// words does.
void WriteWithoutWaking(MemoryLinkBlock* block, bool request, const char* text) {
    std::this_thread::sleep_for(120ms);
    const auto n = static_cast<int32_t>(std::strlen(text));
    std::memcpy(request ? block->request : block->reply, text, static_cast<size_t>(n));
    std::atomic_ref<int32_t>(request ? block->request_length : block->reply_length)
        .store(n, std::memory_order_release);
}

TEST(MLMemoryWake, WriterThatNeverWakesIsSeenThroughTheSteps) {
    ipc_test::FreshNamespace fresh;
    ML_Memory agent("CHXWAKE1");
    ASSERT_EQ(agent.Sniff(1), 0);
    plat::ipc::SharedBlock raw;
    ASSERT_TRUE(raw.Open("CHXWAKE1"));
    auto* block = static_cast<MemoryLinkBlock*>(raw.data());

    const auto start = Clock::now();
    std::thread writer([block] { WriteWithoutWaking(block, true, "abc"); });
    EXPECT_TRUE(agent.WaitRecv(kLongWaitMs));
    writer.join();
    EXPECT_LT(Clock::now() - start, kWellBefore);
    char buf[8] = {};
    EXPECT_EQ(agent.Recv(buf, sizeof buf, 0), 3);
    EXPECT_STREQ(buf, "abc");

    // A receive with a time-out is not kept waiting for a wake-up either.
    std::thread again([block] { WriteWithoutWaking(block, true, "de"); });
    EXPECT_EQ(agent.Recv(buf, sizeof buf, 20), 2);
    again.join();
    EXPECT_LT(Clock::now() - start, kWellBefore);
}

TEST(MLMemoryWake, BlockWithoutWakeWordsStillCarriesBothLanes) {
    ipc_test::FreshNamespace fresh;
    // An agent of an older build: the block is just the lanes.
    plat::ipc::SharedBlock older;
    ASSERT_TRUE(older.Create("CHXWAKE2", sizeof(MemoryLinkBlock), nullptr));
    auto* block = static_cast<MemoryLinkBlock*>(older.data());
    ML_Memory proxy("CHXWAKE2");
    ASSERT_EQ(proxy.Connect(1), 0);

    ASSERT_EQ(proxy.Send("req", 3, 0), 3);
    EXPECT_EQ(block->request_length, 3);
    const auto start = Clock::now();
    std::thread writer([block] { WriteWithoutWaking(block, false, "ok"); });
    EXPECT_TRUE(proxy.WaitRecv(kLongWaitMs));
    writer.join();
    EXPECT_LT(Clock::now() - start, kWellBefore);
    char buf[4] = {};
    EXPECT_EQ(proxy.Recv(buf, sizeof buf, 0), 2);
    EXPECT_STREQ(buf, "ok");
    proxy.WakeOwnWait();  // no words: nothing to do, and no harm
    EXPECT_FALSE(proxy.WaitRecv(60));
}

TEST(MLMemoryWake, WriteOfTheOtherSideAndOwnWakeUpEndTheWait) {
    ipc_test::FreshNamespace fresh;
    ML_Memory agent("CHXWAKE3");
    ASSERT_EQ(agent.Sniff(1), 0);
    ML_Memory proxy("CHXWAKE3");
    ASSERT_EQ(proxy.Connect(1), 0);

    std::thread sender([&proxy] {
        std::this_thread::sleep_for(100ms);
        proxy.Send("x", 1, 0);
    });
    EXPECT_TRUE(agent.WaitRecv(kLongWaitMs));
    sender.join();
    char c = 0;
    EXPECT_EQ(agent.Recv(&c, 1, 0), 1);

    // A wake-up of this side's own ends a wait with nothing to read.
    const auto start = Clock::now();
    std::atomic<bool> ended{false};
    // Again and again until seen: a wake-up before the wait began would not count.
    std::thread waker([&agent, &ended] {
        while (!ended) {
            std::this_thread::sleep_for(50ms);
            agent.WakeOwnWait();
        }
    });
    EXPECT_FALSE(agent.WaitRecv(kLongWaitMs));
    ended = true;
    waker.join();
    EXPECT_LT(Clock::now() - start, kWellBefore);
}

}  // namespace

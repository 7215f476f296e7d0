// The lock guard holds the link block's mutex for its scope and gives it back at its end; another
// thread (as the other process would) finds it taken meanwhile.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "linkengine/transport/ml_memory.h"
#include "platform/ipc_named_mutex.h"
#include "platform_ipc/ipc_test_support.h"

namespace {

constexpr char kName[] = "SHXCOM6";

// Whether another thread takes the block's mutex within ms (and gives it back at once).
bool OtherThreadTakes(int ms) {
    bool took = false;
    std::thread([&] {
        plat::ipc::NamedMutex mutex;
        if (mutex.CreateOrOpen(std::string(kName) + "_mutex") && mutex.Lock(ms)) {
            took = true;
            mutex.Unlock();
        }
    }).join();
    return took;
}

TEST(MemoryLinkLock, HoldsTheBlockForItsScope) {
    ipc_test::FreshNamespace fresh;
    ML_Memory agent(kName);
    ASSERT_EQ(agent.Sniff(1), 0);
    ASSERT_TRUE(OtherThreadTakes(5000)) << "free before any guard";
    {
        const MemoryLinkLock hold(agent);
        EXPECT_FALSE(OtherThreadTakes(50));
    }
    EXPECT_TRUE(OtherThreadTakes(5000));
}

TEST(MemoryLinkLock, InnerGuardOfTheSameThreadLeavesTheOuterHold) {
    ipc_test::FreshNamespace fresh;
    ML_Memory agent(kName);
    ASSERT_EQ(agent.Sniff(1), 0);
    {
        const MemoryLinkLock outer(agent);
        {
            const MemoryLinkLock inner(agent);  // recursive within a thread: no deadlock
        }
        EXPECT_FALSE(OtherThreadTakes(50));
    }
    EXPECT_TRUE(OtherThreadTakes(5000));
}

TEST(MemoryLinkLock, GuardOnALinkWithoutBlockIsHarmless) {
    ML_Memory closed(kName);
    const MemoryLinkLock hold(closed);
    EXPECT_EQ(closed.IsConnect(), 0);
}

}  // namespace

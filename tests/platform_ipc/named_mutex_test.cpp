/*
 * Checks a mutex that processes find by name: that it excludes, nests within a thread, survives
 * the death of its holder, and can have its name removed while in use. The tests fork helpers that
 * open the mutex by name through objects of their own. Helpers report through exit codes, since
 * assertions in a forked copy would not reach the test runner. Each test first sets up a private
 * namespace, which the helpers inherit through the environment.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/ipc_named_mutex.h"
#include "platform/ipc_shared_block.h"
#include "platform_ipc/ipc_test_support.h"

namespace {

using plat::ipc::NamedMutex;

TEST(NamedMutex, KilledHolderDoesNotLockOthersOut) {
    ipc_test::FreshNamespace fresh;
    ipc_test::Pipe holding;
    pid_t child = ipc_test::Fork([&] {
        NamedMutex m;
        if (!m.CreateOrOpen("link_mutex") || !m.Lock()) return 1;
        // Sent after Lock has succeeded, so once the parent's Wait returns the mutex is certainly
        // taken.
        holding.Notify();
        pause();
        return 0;
    });
    ASSERT_TRUE(holding.Wait());
    NamedMutex m;
    ASSERT_TRUE(m.CreateOrOpen("link_mutex"));
    EXPECT_FALSE(m.Lock(20));  // held by the live child
    ipc_test::KillAndReap(child);
    // The child died without unlocking, so this succeeds only if the lock of a dead holder is
    // passed on.
    ASSERT_TRUE(m.Lock(5000));
    m.Unlock();
    // Made consistent: it keeps working for everybody.
    pid_t other = ipc_test::Fork([] {
        NamedMutex again;
        if (!again.CreateOrOpen("link_mutex") || !again.Lock(5000)) return 1;
        again.Unlock();
        return 0;
    });
    EXPECT_EQ(ipc_test::Join(other), 0);
}

TEST(NamedMutex, RecursiveWithinAThread) {
    ipc_test::FreshNamespace fresh;
    NamedMutex m;
    ASSERT_TRUE(m.CreateOrOpen("rec"));
    ASSERT_TRUE(m.Lock());
    // A timeout of 0 leaves no time to wait, so success shows that the owning thread gets a nested
    // lock at once.
    ASSERT_TRUE(m.Lock(0));
    m.Unlock();
    // Still held once: another process cannot have it.
    pid_t blocked = ipc_test::Fork([] {
        NamedMutex other;
        return other.CreateOrOpen("rec") && !other.Lock(20) ? 0 : 1;
    });
    EXPECT_EQ(ipc_test::Join(blocked), 0);
    // The second Unlock matches the first Lock; the count reaches zero and other processes can get
    // in.
    m.Unlock();
    pid_t free_now = ipc_test::Fork([] {
        NamedMutex other;
        if (!other.CreateOrOpen("rec") || !other.Lock(5000)) return 1;
        other.Unlock();
        return 0;
    });
    EXPECT_EQ(ipc_test::Join(free_now), 0);
}

TEST(NamedMutex, ExcludesAcrossProcesses) {
    ipc_test::FreshNamespace fresh;
    plat::ipc::SharedBlock block;
    ASSERT_TRUE(block.Create("counter", sizeof(uint64_t), nullptr));
    constexpr int kRounds = 20000;
    auto work = [] {
        NamedMutex m;
        plat::ipc::SharedBlock view;
        if (!m.CreateOrOpen("counter_mutex") || !view.Open("counter")) return 1;
        // volatile makes each round really load and store the shared memory, so the compiler
        // cannot fold the loop into one addition.
        auto* counter = static_cast<volatile uint64_t*>(view.data());
        for (int i = 0; i < kRounds; ++i) {
            if (!m.Lock()) return 2;
            uint64_t v = *counter;  // a torn read-modify-write shows any lapse
            *counter = v + 1;
            m.Unlock();
        }
        return 0;
    };
    pid_t a = ipc_test::Fork(work);
    pid_t b = ipc_test::Fork(work);
    EXPECT_EQ(ipc_test::Join(a), 0);
    EXPECT_EQ(ipc_test::Join(b), 0);
    // Two helpers with 20000 rounds each give 40000; each update lost to an overlap would lower
    // the total.
    EXPECT_EQ(*static_cast<uint64_t*>(block.data()), 2u * kRounds);
}

TEST(NamedMutex, RemovedNameGivesAFreshMutexOpenOnesStayUsable) {
    ipc_test::FreshNamespace fresh;
    NamedMutex old_one;
    ASSERT_TRUE(old_one.CreateOrOpen("gone"));
    ASSERT_TRUE(old_one.Lock());
    NamedMutex::Remove("gone");
    NamedMutex fresh_one;
    ASSERT_TRUE(fresh_one.CreateOrOpen("gone"));
    // old_one is still locked here, so the child can succeed only if the name now leads to a
    // different mutex.
    pid_t child = ipc_test::Fork([] {
        NamedMutex m;
        if (!m.CreateOrOpen("gone") || !m.Lock(5000)) return 1;
        m.Unlock();
        return 0;
    });
    EXPECT_EQ(ipc_test::Join(child), 0);
    // Unlocking works through the open object, although its name was removed.
    old_one.Unlock();
}

TEST(NamedMutex, NotOpenOrInvalid) {
    ipc_test::FreshNamespace fresh;
    NamedMutex m;
    EXPECT_FALSE(m.Lock());
    EXPECT_FALSE(m.Lock(10));
    m.Unlock();  // harmless
    EXPECT_FALSE(m.CreateOrOpen("a/b"));
    EXPECT_FALSE(m.IsOpen());
}

}  // namespace

/*
 * Checks named shared memory blocks across objects and processes: one side creates a block by name
 * and size, others open it by name and see the same bytes. The tests follow the life of a name,
 * which is taken while its creator lives, and free again once the creator closes the block or is
 * killed. Forked children act as the other process and report through their exit status, while
 * pipes tell the parent when a child is ready.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include "platform/ipc_shared_block.h"
#include "platform_ipc/ipc_test_support.h"

namespace {

using plat::ipc::SharedBlock;

bool AllZero(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) {
        if (b[i] != 0) return false;
    }
    return true;
}

TEST(SharedBlock, CreatedBlockIsZeroedAndSharedWithAnotherProcess) {
    ipc_test::FreshNamespace fresh;
    SharedBlock block;
    // Starts as the opposite of the expected value, so the check below shows that Create really
    // wrote it.
    bool existed = true;
    ASSERT_TRUE(block.Create("shared", 5128, &existed));
    EXPECT_FALSE(existed);
    EXPECT_TRUE(block.IsCreator());
    ASSERT_EQ(block.size(), 5128u);
    EXPECT_TRUE(AllZero(block.data(), block.size()));
    // 12 bytes are the 11 characters plus the terminating zero that strcmp in the child relies on.
    std::memcpy(block.data(), "from parent", 12);

    ipc_test::Pipe done;
    pid_t child = ipc_test::Fork([] {
        // The child opens the block by name instead of using the inherited object, so the lookup
        // itself is tested.
        SharedBlock view;
        if (!view.Open("shared") || view.size() != 5128 || view.IsCreator()) return 1;
        auto* bytes = static_cast<char*>(view.data());
        if (std::strcmp(bytes, "from parent") != 0) return 2;
        // Writes bytes 5000 to 5010, inside the 5128 and past the first 4096, so sharing is
        // checked beyond one 4 KiB page.
        std::memcpy(bytes + 5000, "from child", 11);
        return 0;
    });
    EXPECT_EQ(ipc_test::Join(child), 0);
    EXPECT_STREQ(static_cast<char*>(block.data()) + 5000, "from child");
}

TEST(SharedBlock, LiveDuplicateIsAlreadyExisting) {
    ipc_test::FreshNamespace fresh;
    SharedBlock first;
    ASSERT_TRUE(first.Create("dup", 64, nullptr));
    SharedBlock second;
    bool existed = false;
    EXPECT_FALSE(second.Create("dup", 64, &existed));
    // The flag tells a taken name from other failures, such as an invalid name, which leave it
    // false.
    EXPECT_TRUE(existed);
    EXPECT_FALSE(second.IsOpen());

    // The same from another process.
    pid_t child = ipc_test::Fork([] {
        SharedBlock other;
        bool again = false;
        return !other.Create("dup", 64, &again) && again ? 0 : 1;
    });
    EXPECT_EQ(ipc_test::Join(child), 0);
}

TEST(SharedBlock, BlockOfAKilledCreatorCountsAsAbsent) {
    ipc_test::FreshNamespace fresh;
    ipc_test::Pipe ready;
    pid_t child = ipc_test::Fork([&] {
        SharedBlock block;
        if (!block.Create("stale", 4096, nullptr)) return 1;
        // Fills the block with non-zero bytes, so that the zero check on the recreated block
        // cannot pass on old content.
        std::memset(block.data(), 0xAB, 4096);
        ready.Notify();
        // Keeps the creator alive without closing the block; the kill then ends it before any
        // destructor can run.
        pause();
        return 0;
    });
    ASSERT_TRUE(ready.Wait());
    {
        SharedBlock view;
        ASSERT_TRUE(view.Open("stale"));
        EXPECT_EQ(static_cast<unsigned char*>(view.data())[4095], 0xAB);
    }
    ipc_test::KillAndReap(child);
    // The object is still in /dev/shm, but nobody serves it any more.
    EXPECT_EQ(access(("/dev/shm/hxr." + fresh.ns() + ".stale.blk").c_str(), F_OK), 0);
    SharedBlock view;
    EXPECT_FALSE(view.Open("stale"));
    SharedBlock again;
    bool existed = true;
    ASSERT_TRUE(again.Create("stale", 4096, &existed));
    EXPECT_FALSE(existed);
    EXPECT_TRUE(AllZero(again.data(), 4096));
}

TEST(SharedBlock, CreatorCloseRemovesTheNameButKeepsOpenViews) {
    ipc_test::FreshNamespace fresh;
    SharedBlock creator;
    ASSERT_TRUE(creator.Create("closing", 128, nullptr));
    // Opened before the creator closes, since a later Open by this name fails.
    SharedBlock view;
    ASSERT_TRUE(view.Open("closing"));
    creator.Close();
    std::memcpy(view.data(), "still mapped", 13);
    EXPECT_STREQ(static_cast<char*>(view.data()), "still mapped");
    SharedBlock late;
    EXPECT_FALSE(late.Open("closing"));
    // Unlike after a kill, an orderly Close also removes the object from /dev/shm.
    EXPECT_NE(access(("/dev/shm/hxr." + fresh.ns() + ".closing.blk").c_str(), F_OK), 0);
    // The name can be used again although the old view is still mapped.
    EXPECT_TRUE(late.Create("closing", 128, nullptr));
}

TEST(SharedBlock, MissingOrInvalidNamesFail) {
    ipc_test::FreshNamespace fresh;
    SharedBlock block;
    EXPECT_FALSE(block.Open("never-made"));
    bool existed = true;
    EXPECT_FALSE(block.Create("with/slash", 64, &existed));
    EXPECT_FALSE(existed);
    EXPECT_FALSE(block.Create("", 64, &existed));
    EXPECT_FALSE(block.Create("zero", 0, &existed));
    EXPECT_FALSE(block.IsOpen());
}

TEST(SharedBlock, MovedBlockKeepsOwnership) {
    ipc_test::FreshNamespace fresh;
    SharedBlock a;
    ASSERT_TRUE(a.Create("moved", 64, nullptr));
    SharedBlock b = std::move(a);
    // The source gives up the block, so its destructor cannot end what b now owns.
    EXPECT_FALSE(a.IsOpen());
    EXPECT_TRUE(b.IsCreator());
    SharedBlock c;
    bool existed = false;
    EXPECT_FALSE(c.Create("moved", 64, &existed));
    EXPECT_TRUE(existed);
    // Closing the new owner frees the name, which lets the same Create that just failed succeed.
    b.Close();
    EXPECT_TRUE(c.Create("moved", 64, &existed));
}

}  // namespace

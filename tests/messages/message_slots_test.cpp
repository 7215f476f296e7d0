// The slots belong to their thread: a message held in one thread's slot and released by another
// is left to its owner, never freed as if it came from the heap; heap messages go from anywhere.
#include <gtest/gtest.h>

#include <thread>

#include "linkengine/session/data_block.h"
#include "linkengine/session/message_factory.h"
#include "linkengine/session/messages.h"

namespace {

TEST(FactorySlots, ReleaseFromAnotherThreadLeavesTheOwnersSlotAlone) {
    CMessage* held = nullptr;
    std::thread([&] { held = MessageFactory::CreateMessage(kTypeTransDeflateData); }).join();
    ASSERT_NE(held, nullptr);
    // The owner has ended (and ended its message); this thread's release must not free it.
    MessageFactory::ReleaseMessage(held);

    std::thread owner([] {
        CMessage* block = MessageFactory::CreateMessage(kTypeTransData);
        ASSERT_NE(block, nullptr);
        CMessage* from_other = nullptr;
        std::thread([&] {
            from_other = MessageFactory::CreateMessage(kTypeTransData);
            // Not this thread's: ignored, the owner's slot stays held.
            MessageFactory::ReleaseMessage(block);
            MessageFactory::ReleaseMessage(from_other);
        }).join();
        EXPECT_NE(from_other, nullptr) << "each thread has slots of its own";
        EXPECT_EQ(MessageFactory::CreateMessage(kTypeResCommon), nullptr);
        MessageFactory::ReleaseMessage(block);
        CMessage* again = MessageFactory::CreateMessage(kTypeResCommon);
        EXPECT_NE(again, nullptr);
        MessageFactory::ReleaseMessage(again);
    });
    owner.join();
}

TEST(FactorySlots, HeapMessagesAreDeletedFromAnyThreadOnce) {
    CMessage* put = nullptr;
    std::thread([&] { put = MessageFactory::CreateMessage(kTypeMacPutFile); }).join();
    ASSERT_NE(put, nullptr);
    MessageFactory::ReleaseMessage(put);
    MessageFactory::ReleaseMessage(put);  // a second release is ignored, not a double free

    // A message the factory did not make is not its to delete.
    MacGetFile local;
    MessageFactory::ReleaseMessage(&local);
    EXPECT_EQ(local.GetType(), kTypeMacGetFile);
}

}  // namespace

// A message handle gives its slot back however the scope that holds it ends, exactly once.
#include "linkengine/session/message_handle.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "linkengine/session/data_block.h"
#include "linkengine/session/messages.h"

namespace {

class Handle : public ::testing::Test {
  protected:
    void SetUp() override { MessageFactory::Reset(); }
    void TearDown() override { MessageFactory::Reset(); }
};

// Whether the request slot can be taken now (it is given back at once).
bool RequestSlotFree() {
    return MakeMessage(kTypeReqConnect) != nullptr;
}

bool BothSlotsFree() {
    return RequestSlotFree() && MakeMessage(kTypeResCommon) != nullptr;
}

// A new owner that keeps the message for the length of the call.
bool KeepsUntilReturn(MessageHandle m) {
    return m != nullptr && !RequestSlotFree();
}

struct Path {
    const char* name;
    std::function<int(MessageHandle&)> leave;
};

// Ways a scope that took a message can end.
const Path kPaths[] = {
    {"falls off the end", [](MessageHandle&) { return 0; }},
    {"returns early", [](MessageHandle& m) { return m->GetType() == kTypeReqConnect ? 1 : 0; }},
    {"moves it to a local",
     [](MessageHandle& m) {
         MessageHandle local = std::move(m);
         return local ? 2 : 0;
     }},
    {"hands it to a new owner", [](MessageHandle& m) { return KeepsUntilReturn(std::move(m)); }},
    {"replaces it with an answer",
     [](MessageHandle& m) {
         m = MakeMessage(kTypeResCommon);
         return m && RequestSlotFree() ? 3 : 0;
     }},
};

TEST_F(Handle, EveryWayOutOfTheScopeGivesTheSlotBack) {
    for (const Path& path : kPaths) {
        {
            MessageHandle m = MakeMessage(kTypeReqConnect);
            ASSERT_TRUE(m) << path.name;
            EXPECT_FALSE(RequestSlotFree()) << path.name;
            path.leave(m);
        }
        EXPECT_TRUE(BothSlotsFree()) << path.name;
    }
}

TEST_F(Handle, AMovedHandleHoldsNothingAndTheNewOwnerHoldsTheSlot) {
    MessageHandle first = MakeMessage(kTypeResCommon);
    CMessage* raw = first.get();
    MessageHandle second = std::move(first);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second.get(), raw);
    first.reset();  // giving back an empty handle leaves the slot held by the other
    EXPECT_EQ(MakeMessage(kTypeTransData), nullptr);
    second.reset();
    EXPECT_NE(MakeMessage(kTypeTransData), nullptr);
}

TEST_F(Handle, ReleasedMessageStaysHeldUntilGivenBackByHand) {
    CMessage* raw = nullptr;
    {
        MessageHandle m = MakeMessage(kTypeReqConnect);
        raw = m.release();
    }
    ASSERT_NE(raw, nullptr);
    EXPECT_FALSE(RequestSlotFree());
    MessageFactory::ReleaseMessage(raw);
    EXPECT_TRUE(RequestSlotFree());
}

TEST_F(Handle, UnknownCodeAndHeldSlotGiveEmptyHandles) {
    EXPECT_EQ(MakeMessage(0x7777), nullptr);
    MessageHandle held = MakeMessage(kTypeReqConnect);
    EXPECT_EQ(MakeMessage(kTypeReqGetFile), nullptr);
    // The composites live on the heap: any number, each deleted by its own handle.
    MessageHandle put = MakeMessage(kTypeMacPutFile);
    MessageHandle get = MakeMessage(kTypeMacGetFile);
    EXPECT_NE(put, nullptr);
    EXPECT_NE(get, nullptr);
}

}  // namespace

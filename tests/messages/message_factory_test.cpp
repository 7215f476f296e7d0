#include "linkengine/session/message_factory.h"

#include <gtest/gtest.h>

#include <set>

#include "linkengine/session/data_block.h"
#include "linkengine/session/messages.h"

namespace {

class Factory : public ::testing::Test {
  protected:
    void SetUp() override { MessageFactory::Reset(); }
    void TearDown() override { MessageFactory::Reset(); }
};

enum class Slot { kRequest, kResponse, kHeap };

struct Known {
    uint16_t code;
    Slot slot;
};

// The factory's table: code and where its class lives.
const Known kKnown[] = {
    {1, Slot::kResponse},  {3, Slot::kResponse},  {4, Slot::kRequest},   {6, Slot::kRequest},
    {7, Slot::kRequest},   {8, Slot::kResponse},  {16, Slot::kRequest},  {32, Slot::kRequest},
    {33, Slot::kResponse}, {48, Slot::kRequest},  {50, Slot::kRequest},  {51, Slot::kResponse},
    {64, Slot::kRequest},  {66, Slot::kRequest},  {68, Slot::kHeap},     {80, Slot::kRequest},
    {81, Slot::kResponse}, {82, Slot::kHeap},     {128, Slot::kRequest}, {129, Slot::kResponse},
    {144, Slot::kRequest}, {146, Slot::kRequest}, {176, Slot::kRequest}, {208, Slot::kRequest},
};

TEST_F(Factory, EveryKnownCodeBuildsItsClassInItsSlot) {
    for (const Known& k : kKnown) {
        // Occupy the other slot first: a kind must not depend on the other slot being free.
        CMessage* other = MessageFactory::CreateMessage(k.slot == Slot::kRequest ? 1 : 32);
        ASSERT_NE(other, nullptr);
        CMessage* msg = MessageFactory::CreateMessage(k.code);
        ASSERT_NE(msg, nullptr) << k.code;
        EXPECT_EQ(msg->GetType(), k.code);
        CMessage* second = MessageFactory::CreateMessage(k.code);
        if (k.slot == Slot::kHeap) {
            EXPECT_NE(second, nullptr) << "heap kinds never run out";
            EXPECT_NE(second, msg);
            MessageFactory::ReleaseMessage(second);
        } else {
            EXPECT_EQ(second, nullptr) << k.code << " while its slot is held";
        }
        MessageFactory::ReleaseMessage(msg);
        MessageFactory::ReleaseMessage(other);
    }
}

TEST_F(Factory, SecondConnectWaitsForRelease) {
    CMessage* first = MessageFactory::CreateMessage(32);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(MessageFactory::CreateMessage(32), nullptr);
    MessageFactory::ReleaseMessage(first);
    CMessage* again = MessageFactory::CreateMessage(32);
    EXPECT_NE(again, nullptr);
    MessageFactory::ReleaseMessage(again);
}

TEST_F(Factory, RequestAndResponseSlotsAreSeparate) {
    CMessage* req = MessageFactory::CreateMessage(32);
    CMessage* res = MessageFactory::CreateMessage(1);
    ASSERT_NE(req, nullptr);
    ASSERT_NE(res, nullptr);
    EXPECT_NE(static_cast<void*>(req), static_cast<void*>(res));
    // ResSendData is an answer but shares the request slot.
    EXPECT_EQ(MessageFactory::CreateMessage(7), nullptr);
    EXPECT_EQ(MessageFactory::CreateMessage(3), nullptr);
    MessageFactory::ReleaseMessage(req);
    CMessage* data = MessageFactory::CreateMessage(7);
    EXPECT_NE(data, nullptr);
    MessageFactory::ReleaseMessage(data);
    MessageFactory::ReleaseMessage(res);
}

TEST_F(Factory, ReleaseOfNullAndStalePointersIsHarmless) {
    MessageFactory::ReleaseMessage(nullptr);
    CMessage* req = MessageFactory::CreateMessage(128);
    ASSERT_NE(req, nullptr);
    MessageFactory::Reset();
    MessageFactory::ReleaseMessage(req);  // already freed by Reset
    MessageFactory::ReleaseMessage(req);
    CMessage* next = MessageFactory::CreateMessage(146);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetType(), 146);
    MessageFactory::ReleaseMessage(next);
}

TEST_F(Factory, ResetFreesBothSlots) {
    ASSERT_NE(MessageFactory::CreateMessage(64), nullptr);
    ASSERT_NE(MessageFactory::CreateMessage(81), nullptr);
    MessageFactory::Reset();
    CMessage* a = MessageFactory::CreateMessage(64);
    CMessage* b = MessageFactory::CreateMessage(81);
    EXPECT_NE(a, nullptr);
    EXPECT_NE(b, nullptr);
    MessageFactory::ReleaseMessage(a);
    MessageFactory::ReleaseMessage(b);
}

TEST_F(Factory, SlotMessagesStartEmpty) {
    auto* first = dynamic_cast<ReqRemoveFile*>(MessageFactory::CreateMessage(146));
    ASSERT_NE(first, nullptr);
    first->SetPath("left over");
    MessageFactory::ReleaseMessage(first);
    auto* second = dynamic_cast<ReqRemoveFile*>(MessageFactory::CreateMessage(146));
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->GetPath(), "");
    MessageFactory::ReleaseMessage(second);
}

TEST_F(Factory, EveryOtherCodeYieldsNothing) {
    std::set<uint16_t> known;
    for (const Known& k : kKnown) known.insert(k.code);
    int unknown = 0;
    for (uint32_t code = 0; code <= 0xFFFF; ++code) {
        if (known.count(static_cast<uint16_t>(code))) continue;
        ++unknown;
        CMessage* msg = MessageFactory::CreateMessage(static_cast<uint16_t>(code));
        ASSERT_EQ(msg, nullptr) << code;
    }
    EXPECT_EQ(unknown, 65536 - 24);
    // Nothing was taken: both slots are still free.
    CMessage* a = MessageFactory::CreateMessage(32);
    CMessage* b = MessageFactory::CreateMessage(1);
    EXPECT_NE(a, nullptr);
    EXPECT_NE(b, nullptr);
    MessageFactory::ReleaseMessage(a);
    MessageFactory::ReleaseMessage(b);
}

}  // namespace

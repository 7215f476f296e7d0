// The message table against the classes it names, and the field codec on a message that has
// every kind of field.
#include "linkengine/session/message_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "message_test_util.h"

using msgtest::Bytes;
using msgtest::Wire;

namespace {

// Both hooks reset the factory, so a slot left held when an assertion ends a test early cannot
// make CreateMessage return null in the next one.
class Table : public ::testing::Test {
  protected:
    void SetUp() override { MessageFactory::Reset(); }
    void TearDown() override { MessageFactory::Reset(); }
};

// A row whose class carries another code, or whose level disagrees with GetLevel, is caught
// here: the compiler cannot see a constructor's code.
TEST_F(Table, EveryRowBuildsItsClassWithItsCodeAndLevel) {
    std::set<uint16_t> seen;
    // ForEach hands the lambda each row as a type, so kCode, kLevel and kWhere are read from Row
    // itself. A failed ASSERT returns from the lambda only, not from the test.
    MessageTable::ForEach([&]<class Row>() {
        SCOPED_TRACE(Row::kCode);
        seen.insert(Row::kCode);
        CMessage* msg = MessageFactory::CreateMessage(Row::kCode);
        ASSERT_NE(msg, nullptr);
        EXPECT_EQ(msg->GetType(), Row::kCode);
        EXPECT_NE(dynamic_cast<typename Row::Type*>(msg), nullptr);
        if (msg->IsRequest()) {
            EXPECT_EQ(static_cast<CRequest*>(msg)->GetLevel(), Row::kLevel);
        }
        // An implication: a row stored on the heap must be a request, while a row stored elsewhere
        // passes whatever it is.
        EXPECT_TRUE(Row::kWhere != MessageStorage::kHeap || msg->IsRequest())
            << "only client-side requests live on the heap";
        // Rows share slots, so without this release a later row would find its slot taken and get
        // null.
        MessageFactory::ReleaseMessage(msg);
    });
    // Two rows with the same code would leave fewer codes in the set than there are entries.
    EXPECT_EQ(seen.size(), MessageTable::kEntries.size());
}

TEST_F(Table, CodesWithoutARowTakeTheDefaultLevel) {
    EXPECT_EQ(MessageTable::Find(kTypeKeepAlive), nullptr);
    EXPECT_EQ(CRequest(kTypeKeepAlive).GetLevel(), HXCOMM_EV_REQUEST);
    EXPECT_EQ(CRequest(0xFFFF).GetLevel(), HXCOMM_EV_REQUEST);
}

// Every kind of field the codec knows, in an order that leaves nothing aligned.
class Sample : public PlainMessage<Sample, CMessage> {
  public:
    static constexpr uint16_t kType = 0x7E01;
    Sample() : PlainMessage(kType) {}

    uint8_t u8 = 0;
    uint16_t u16 = 0;
    uint32_t u32 = 0;
    uint64_t u64 = 0;
    int32_t i32 = 0;
    unsigned char fixed[3] = {};
    MString text;
    uint16_t count = 0;
    unsigned char counted[4] = {};

  private:
    friend PlainMessage;
    // List order is wire order. After the two type bytes come u8 at offset 2, seq_ at 3, u16 at 5,
    // u32 at 7, u64 at 11, i32 at 19, fixed at 23 and text at 26. Moving an entry changes
    // kFilledWire and the cut in the short-packet test.
    static constexpr auto Fields() {
        return std::tuple(&Sample::u8, &Sample::seq_, &Sample::u16, &Sample::u32, &Sample::u64,
                          &Sample::i32, &Sample::fixed, &Sample::text,
                          hxr::Counted{&Sample::count, &Sample::counted});
    }
};

Sample Filled() {
    Sample m;
    m.SetSeq(0x0102);
    m.u8 = 0xA1;
    m.u16 = 0xB2C3;
    m.u32 = 0xD4E5F607;
    m.u64 = 0x1122334455667788ull;
    m.i32 = -2;
    std::memcpy(m.fixed, "xyz", 3);
    m.text.Set("ab");
    m.count = 2;
    m.counted[0] = 0x55;
    m.counted[1] = 0x66;
    m.counted[2] = 0x77;  // past the count: not on the wire
    return m;
}

const Bytes kFilledWire = Wire()
                              .U16(Sample::kType)
                              .U8(0xA1)
                              .U16(0x0102)
                              .U16(0xB2C3)
                              .U32(0xD4E5F607)
                              .U64(0x1122334455667788ull)
                              .I32(-2)
                              .Raw({'x', 'y', 'z'})
                              .Text("ab")
                              .U16(2)
                              .Raw({0x55, 0x66})
                              .Done();

TEST(FieldCodec, WritesTheFieldsInListOrder) {
    Sample m = Filled();
    ASSERT_EQ(m.GetSize(), static_cast<long>(kFilledWire.size()));
    Bytes out(kFilledWire.size() + 1, 0xA5);
    // The whole form takes 37 bytes, so a capacity of 36 is refused before the first byte is
    // written.
    EXPECT_EQ(m.Serialize(out.data(), static_cast<long>(kFilledWire.size()) - 1), 0);
    EXPECT_EQ(out[0], 0xA5) << "a short buffer stays untouched";
    EXPECT_EQ(m.Serialize(out.data(), static_cast<long>(out.size())), m.GetSize());
    EXPECT_EQ(Bytes(out.begin(), out.end() - 1), kFilledWire);
    EXPECT_EQ(out.back(), 0xA5);
}

TEST(FieldCodec, ReadsBackWhatWasWritten) {
    Sample got;
    const unsigned char* end = kFilledWire.data() + kFilledWire.size();
    // Reading starts at offset 2 because Deserialize expects the bytes after the type code.
    EXPECT_EQ(got.Deserialize(kFilledWire.data() + 2, end), end);
    EXPECT_EQ(got.GetSeq(), 0x0102);
    EXPECT_EQ(got.u8, 0xA1);
    EXPECT_EQ(got.u16, 0xB2C3);
    EXPECT_EQ(got.u32, 0xD4E5F607u);
    EXPECT_EQ(got.u64, 0x1122334455667788ull);
    EXPECT_EQ(got.i32, -2);
    EXPECT_EQ(std::memcmp(got.fixed, "xyz", 3), 0);
    EXPECT_STREQ(got.text.Text(), "ab");
    EXPECT_EQ(got.count, 2);
    EXPECT_EQ(got.counted[0], 0x55);
    EXPECT_EQ(got.counted[1], 0x66);
    EXPECT_EQ(got.counted[2], 0);
}

TEST(FieldCodec, ShortPacketReadsZerosAndStopsAtItsEnd) {
    // Starting from filled fields shows that the zeros below are written by Deserialize and not
    // left over from construction.
    Sample got = Filled();
    const unsigned char* end = kFilledWire.data() + 9;  // ends inside u32
    // Offset 9 leaves u32 two of its four bytes. They do not become a partial value: u32 reads as
    // 0, the cursor moves to the end, and the later fields find nothing.
    EXPECT_EQ(got.Deserialize(kFilledWire.data() + 2, end), end);
    EXPECT_EQ(got.u16, 0xB2C3);
    EXPECT_EQ(got.u32, 0u);
    EXPECT_EQ(got.u64, 0u);
    EXPECT_EQ(got.i32, 0);
    EXPECT_STREQ(got.text.Text(), "");
    EXPECT_EQ(got.count, 0);
}

TEST(FieldCodec, CountAboveTheArrayHasNoByteForm) {
    Sample m = Filled();
    m.count = 5;
    EXPECT_EQ(m.GetSize(), hxr::kNoByteForm);
    unsigned char out[64] = {0xA5};
    EXPECT_EQ(m.Serialize(out, sizeof out), 0);
    EXPECT_EQ(out[0], 0xA5);

    // Received: the count is kept, the array stays empty and the bytes after it are not read.
    Bytes wire(kFilledWire.begin(), kFilledWire.end() - 4);
    Wire tail;
    // The last four bytes of the valid form, a count of 2 and two data bytes, give way to a count
    // of 5 and five data bytes, one more than the array holds.
    tail.U16(5).Raw({1, 2, 3, 4, 5});
    const Bytes t = tail.Done();
    wire.insert(wire.end(), t.begin(), t.end());
    Sample got = Filled();
    const unsigned char* after = got.Deserialize(wire.data() + 2, wire.data() + wire.size());
    EXPECT_EQ(after, wire.data() + wire.size() - 5);
    EXPECT_EQ(got.count, 5);
    EXPECT_EQ(got.counted[0], 0);
    // Because the count of 5 is kept, the received message has no byte form either and cannot be
    // serialized with bytes it never stored.
    EXPECT_EQ(got.GetSize(), hxr::kNoByteForm);
}

}  // namespace

// Byte forms of every message class, written from the field tables, and their round trips
// through the factory.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "linkengine/session/message_factory.h"
#include "linkengine/session/messages.h"
#include "message_test_util.h"

using msgtest::Bytes;
using msgtest::Wire;

namespace {

// The two bytes differ, so a sequence number written in the wrong byte order shows up in the
// comparison.
constexpr uint16_t kSeq = 0x1234;
constexpr uint64_t kBig = 0x0000000123456789ull;  // needs both 32-bit halves

// Byte i is seed + 7 * i, cut to eight bits: seed 3 gives 3, 10, 17 and, at i = 37, 262 - 256 = 6.
// As 7 is odd, the values repeat only after 256 bytes, so a block copied from a slightly wrong
// offset does not match.
Bytes Pattern(size_t n, uint8_t seed) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(seed + i * 7);
    return b;
}

// One row of the parameterized tests. The wire bytes include the two-byte type code and serve in
// both directions: as the expected output of the message from make, and as the input for a
// factory-built message that check then inspects.
struct VectorCase {
    std::string name;
    std::function<std::unique_ptr<CMessage>()> make;  // the sending side's message
    Bytes wire;
    std::function<void(const CMessage&)> check;  // fields of the received message
};

// Hides the message class T behind CMessage so that rows of different classes fit in one vector.
// The callbacks are captured by value because they run long after this call has returned.
template <class T>
VectorCase Case(std::string name, std::function<void(T&)> fill, Bytes wire,
                std::function<void(const T&)> check) {
    return VectorCase{std::move(name),
                      [fill] {
                          auto m = std::make_unique<T>();
                          // Set before fill runs, so a row can still replace it, as ResGetFile and
                          // ResFindFile do with 0. Classes that carry no sequence number, such as
                          // ReqConnect, simply show none in their wire bytes.
                          m->SetSeq(kSeq);
                          fill(*m);
                          return std::unique_ptr<CMessage>(std::move(m));
                      },
                      std::move(wire),
                      [check](const CMessage& m) {
                          // The cast has to succeed before check may use the fields; a failed
                          // ASSERT returns from this lambda and leaves check uncalled.
                          const T* t = dynamic_cast<const T*>(&m);
                          ASSERT_NE(t, nullptr) << "factory built another class";
                          check(*t);
                      }};
}

// Also fills ReqDiscovery, which can be passed as a ReqConnect&; the two rows differ only in the
// type code, 16 against 32.
void FillConnect(ReqConnect& m) {
    m.SetVersion(0x0200);
    m.SetPacketSize(0xFF53);
    m.Time().year = 2026;
    m.Time().month = 3;
    m.Time().day = 15;
    m.Time().hour = 23;
    m.Time().minute = 59;
    m.Time().second = 58;
    m.SetName("HT-01");
}

// No sequence number here: the version follows the type directly. The time is seven raw bytes with
// the year low byte first, so 2026 = 0x07EA becomes EA 07, followed by month, day, hour, minute
// and second.
Bytes ConnectWire(uint16_t type) {
    return Wire()
        .U16(type)
        .U16(0x0200)
        .U16(0xFF53)
        .Raw({0xEA, 0x07, 3, 15, 23, 59, 58})
        .Text("HT-01")
        .Done();
}

// Looks at a sample of the fields. A wrong month, day, hour or second is still caught when the
// round-trip test serializes the received message again and compares the bytes.
void CheckConnect(const ReqConnect& m) {
    EXPECT_EQ(m.GetVersion(), 0x0200);
    EXPECT_EQ(m.GetPacketSize(), 0xFF53);
    EXPECT_EQ(m.Time().year, 2026);
    EXPECT_EQ(m.Time().minute, 59);
    EXPECT_STREQ(m.GetName(), "HT-01");
}

// A new message class needs a row here to be covered by the four parameterized tests. Wire bytes
// are written by hand rather than taken from Serialize, so an error shared by the writing and the
// reading side cannot cancel itself out.
std::vector<VectorCase> AllCases() {
    // The lambdas below copy these vectors, since the local ones are gone by the time a test calls
    // make or check.
    const Bytes data = Pattern(1024, 3);
    const Bytes param = Pattern(256, 9);
    return {
        Case<ResCommon>(
            "ResCommon", [](ResCommon& m) { m.SetResult(HXCOMM_FILENOTFOUND); },
            Wire().U16(1).U16(kSeq).I32(-309).Done(),
            [](const ResCommon& m) {
                EXPECT_EQ(m.GetSeq(), kSeq);
                EXPECT_EQ(m.GetResult(), HXCOMM_FILENOTFOUND);
            }),
        Case<ReqSendMessage>(
            "ReqSendMessage", [](ReqSendMessage& m) { m.SetValues(0x11223344, 1, 0xFFFFFFFF); },
            Wire().U16(4).U16(kSeq).U32(0x11223344).U32(1).U32(0xFFFFFFFF).Done(),
            [](const ReqSendMessage& m) {
                EXPECT_EQ(m.GetSeq(), kSeq);
                EXPECT_EQ(m.GetA(), 0x11223344u);
                EXPECT_EQ(m.GetB(), 1u);
                EXPECT_EQ(m.GetC(), 0xFFFFFFFFu);
            }),
        Case<ReqSendData>(
            "ReqSendData",
            [data](ReqSendData& m) {
                m.SetId(0xA1B2C3D4);
                // The block has a fixed size and no length field on the wire: 2 + 2 + 4 + 1024 =
                // 1032 bytes in all.
                m.SetData(data.data(), data.size());
            },
            Wire().U16(6).U16(kSeq).U32(0xA1B2C3D4).Raw(data).Done(),
            [data](const ReqSendData& m) {
                EXPECT_EQ(m.GetId(), 0xA1B2C3D4u);
                EXPECT_EQ(Bytes(m.Data(), m.Data() + 1024), data);
            }),
        Case<ResSendData>(
            "ResSendData",
            [data](ResSendData& m) {
                // The result is a signed 32-bit field, so -314 travels as C6 FE FF FF ahead of the
                // data block.
                m.SetResult(HXCOMM_REFUSED);
                m.SetData(data.data(), data.size());
            },
            Wire().U16(7).U16(kSeq).I32(-314).Raw(data).Done(),
            [data](const ResSendData& m) {
                EXPECT_EQ(m.GetSeq(), kSeq);
                EXPECT_EQ(m.GetResult(), HXCOMM_REFUSED);
                EXPECT_EQ(Bytes(m.Data(), m.Data() + 1024), data);
            }),
        Case<ReqDiscovery>("ReqDiscovery", FillConnect, ConnectWire(16),
                           [](const ReqDiscovery& m) { CheckConnect(m); }),
        Case<ReqConnect>("ReqConnect", FillConnect, ConnectWire(32), CheckConnect),
        Case<ResConnect>(
            "ResConnect",
            [](ResConnect& m) {
                // This result is 16 bits wide and stands where other answers have their sequence
                // number; ResCommon, in contrast, uses 32 bits for its result.
                m.SetResult(ResConnect::kVersionNotSupported);
                m.SetPacketSize(2048);
                // 0x1FF needs both year bytes, FF 01, so a year cut to its low byte would be
                // noticed.
                m.Time().year = 0x1FF;
                // Day, hour, minute, second and the name are left unset and must go out as zeros
                // and an empty text, which still takes five bytes.
                m.Time().month = 1;
            },
            Wire().U16(33).U16(3).U16(2048).Raw({0xFF, 0x01, 1, 0, 0, 0, 0}).Text("").Done(),
            [](const ResConnect& m) {
                EXPECT_EQ(m.GetResult(), 3);
                EXPECT_EQ(m.GetPacketSize(), 2048);
                EXPECT_EQ(m.Time().year, 0x1FF);
                EXPECT_STREQ(m.GetName(), "");
            }),
        Case<ReqDisconnect>(
            "ReqDisconnect", [](ReqDisconnect&) {}, Bytes{48, 0}, [](const ReqDisconnect&) {}),
        Case<ConDisconnect>(
            "ConDisconnect", [](ConDisconnect&) {}, Bytes{50, 0}, [](const ConDisconnect&) {}),
        Case<ResDisconnect>(
            "ResDisconnect", [](ResDisconnect& m) { m.SetStatus(ResDisconnect::kDone); },
            Bytes{51, 0, 1, 0}, [](const ResDisconnect& m) { EXPECT_EQ(m.GetStatus(), 1); }),
        Case<ReqEmptyConfirm>(
            "ReqEmptyConfirm",
            [](ReqEmptyConfirm& m) {
                m.SetDrive(17);
                // The value starts at the odd offset 5, after type, sequence number and drive, so
                // it cannot be read or written as an aligned 64-bit integer. Its bytes are spelled
                // out in the row instead of coming from the U64 helper.
                m.SetSizeNeeded(kBig);
                m.SetPath("\\RamDisk\\a.txt");
                // The two flags get different values here, so exchanging them on the wire would
                // fail the comparison.
                m.SetOverwrite(true);
                m.SetCreateFolder(false);
            },
            Wire()
                .U16(64)
                .U16(kSeq)
                .U8(17)
                .Raw({0x89, 0x67, 0x45, 0x23, 0x01, 0, 0, 0})
                .Text("\\RamDisk\\a.txt")
                .U8(1)
                .U8(0)
                .Done(),
            [](const ReqEmptyConfirm& m) {
                EXPECT_EQ(m.GetSeq(), kSeq);
                EXPECT_EQ(m.GetDrive(), 17);
                EXPECT_EQ(m.GetSizeNeeded(), kBig);
                EXPECT_STREQ(m.GetPath(), "\\RamDisk\\a.txt");
                EXPECT_TRUE(m.GetOverwrite());
                EXPECT_FALSE(m.GetCreateFolder());
            }),
        Case<ReqPutFile>(
            "ReqPutFile",
            [](ReqPutFile& m) {
                // 5000000000 is 0x12A05F200, more than 32 bits hold; the fifth byte, 01, is lost
                // if the size is narrowed anywhere.
                m.SetFileSize(5000000000ull);
                m.SetPath("B:\\data\\x.dat");
                m.SetAttributes(0x20);
                m.SetLocalPath("/home/u/x.dat");  // stays local
                m.SetFill(1);
            },
            Wire()
                .U16(66)
                .U16(kSeq)
                .Raw({0x00, 0xF2, 0x05, 0x2A, 0x01, 0, 0, 0})
                .Text("B:\\data\\x.dat")
                .U32(0x20)
                .Done(),
            [](const ReqPutFile& m) {
                EXPECT_EQ(m.GetFileSize(), 5000000000ull);
                EXPECT_STREQ(m.GetPath(), "B:\\data\\x.dat");
                EXPECT_EQ(m.GetAttributes(), 0x20u);
                // Neither the local path nor the fill value is in the wire bytes, so the received
                // message must show their empty defaults even though the sender had set both.
                EXPECT_STREQ(m.GetLocalPath(), "");
                EXPECT_EQ(m.GetFill(), 0);
            }),
        Case<MacPutFile>(
            "MacPutFile",
            [](MacPutFile& m) {
                // Unlike in ReqPutFile, the local path is part of this byte form and comes before
                // the remote one. There is no sequence number between the type and the first text.
                m.SetLocalPath("/tmp/a");
                m.SetRemotePath("\\SDCard\\a");
                m.SetOverwrite(false);
                m.SetCreateFolder(true);
            },
            Wire().U16(68).Text("/tmp/a").Text("\\SDCard\\a").U8(0).U8(1).Done(),
            [](const MacPutFile& m) {
                EXPECT_STREQ(m.GetLocalPath(), "/tmp/a");
                EXPECT_STREQ(m.GetRemotePath(), "\\SDCard\\a");
                EXPECT_FALSE(m.GetOverwrite());
                EXPECT_TRUE(m.GetCreateFolder());
            }),
        Case<ReqGetFile>(
            "ReqGetFile",
            [](ReqGetFile& m) {
                m.SetFreeSpace(kBig);
                m.SetPath("\\USBMemory\\log.txt");
                m.SetLocalPath("/home/u/log.txt");
            },
            Wire().U16(80).U16(kSeq).U64(kBig).Text("\\USBMemory\\log.txt").Done(),
            [](const ReqGetFile& m) {
                EXPECT_EQ(m.GetFreeSpace(), kBig);
                EXPECT_STREQ(m.GetPath(), "\\USBMemory\\log.txt");
                EXPECT_STREQ(m.GetLocalPath(), "");
            }),
        Case<ResGetFile>(
            "ResGetFile",
            [](ResGetFile& m) {
                // Replaces the kSeq that Case has already set; the row expects a zero sequence
                // number on the wire.
                m.SetSeq(0);
                m.SetFileSize(kBig);
                m.SetResult(HXCOMM_BIGDATA);
                m.SetAttributes(0x21);
            },
            Wire().U16(81).U16(0).U64(kBig).I32(-310).U32(0x21).Done(),
            [](const ResGetFile& m) {
                EXPECT_EQ(m.GetSeq(), 0);
                EXPECT_EQ(m.GetFileSize(), kBig);
                EXPECT_EQ(m.GetResult(), HXCOMM_BIGDATA);
                EXPECT_EQ(m.GetAttributes(), 0x21u);
            }),
        Case<MacGetFile>(
            "MacGetFile",
            [](MacGetFile& m) {
                m.SetRemotePath("A:\\r.txt");
                // An empty text is still a field: four length bytes of zero and a NUL, not an
                // omission.
                m.SetLocalPath("");
            },
            Wire().U16(82).Text("A:\\r.txt").Text("").Done(),
            [](const MacGetFile& m) {
                EXPECT_STREQ(m.GetRemotePath(), "A:\\r.txt");
                EXPECT_STREQ(m.GetLocalPath(), "");
            }),
        Case<ReqFindFile>(
            "ReqFindFile", [](ReqFindFile& m) { m.SetPath("\\*.*"); },
            Wire().U16(128).U16(kSeq).Text("\\*.*").Done(),
            [](const ReqFindFile& m) { EXPECT_STREQ(m.GetPath(), "\\*.*"); }),
        Case<ResFindFile>(
            "ResFindFile",
            [](ResFindFile& m) {
                m.SetSeq(0);
                m.SetCount(1000);
                m.SetFreeSpace(kBig);
            },
            Wire().U16(129).U16(0).U32(1000).U64(kBig).Done(),
            [](const ResFindFile& m) {
                EXPECT_EQ(m.GetCount(), 1000u);
                EXPECT_EQ(m.GetFreeSpace(), kBig);
            }),
        Case<ReqRenameFile>(
            "ReqRenameFile",
            [](ReqRenameFile& m) {
                // Both fields are texts, so only their different contents reveal an exchange of
                // the old and the new path.
                m.SetOldPath("old.txt");
                m.SetNewPath("sub\\new.txt");
            },
            Wire().U16(144).U16(kSeq).Text("old.txt").Text("sub\\new.txt").Done(),
            [](const ReqRenameFile& m) {
                EXPECT_STREQ(m.GetOldPath(), "old.txt");
                EXPECT_STREQ(m.GetNewPath(), "sub\\new.txt");
            }),
        Case<ReqRemoveFile>(
            "ReqRemoveFile", [](ReqRemoveFile& m) { m.SetPath("gone.txt"); },
            Wire().U16(146).U16(kSeq).Text("gone.txt").Done(),
            [](const ReqRemoveFile& m) { EXPECT_STREQ(m.GetPath(), "gone.txt"); }),
        Case<ReqPutParam>(
            "ReqPutParam", [](ReqPutParam& m) { ASSERT_TRUE(m.SetData("\xAA\xBB\xCC", 3)); },
            Wire().U16(176).U16(kSeq).U16(3).Raw({0xAA, 0xBB, 0xCC}).Done(),
            [](const ReqPutParam& m) {
                // IsValid tells an accepted block from one whose announced length was refused; the
                // overlong-length test below shows the other outcome.
                EXPECT_TRUE(m.IsValid());
                // ASSERT rather than EXPECT, because the next line reads three bytes that count
                // only if the length is right.
                ASSERT_EQ(m.GetLength(), 3);
                EXPECT_EQ(Bytes(m.Data(), m.Data() + 3), (Bytes{0xAA, 0xBB, 0xCC}));
            }),
        Case<ReqPutParam>(
            "ReqPutParamFull",
            [param](ReqPutParam& m) { ASSERT_TRUE(m.SetData(param.data(), param.size())); },
            Wire().U16(176).U16(kSeq).U16(256).Raw(param).Done(),
            [param](const ReqPutParam& m) {
                // 256 is the largest length SetData accepts. It does not fit in one byte and goes
                // out as 00 01, so a length cut to eight bits would read as 0.
                ASSERT_EQ(m.GetLength(), 256);
                EXPECT_EQ(Bytes(m.Data(), m.Data() + 256), param);
            }),
        Case<ReqStopServer>(
            "ReqStopServer", [](ReqStopServer& m) { m.SetResult(HXCOMM_CANCELED); },
            Wire().U16(208).U16(kSeq).I32(-313).Done(),
            [](const ReqStopServer& m) { EXPECT_EQ(m.GetResult(), HXCOMM_CANCELED); }),
    };
}

// The reset on both sides keeps a message left held by a failed ASSERT from blocking its slot for
// the next row.
class MessageVectors : public ::testing::TestWithParam<VectorCase> {
  protected:
    void SetUp() override { MessageFactory::Reset(); }
    void TearDown() override { MessageFactory::Reset(); }
};

TEST_P(MessageVectors, SerializeGivesTheTableBytes) {
    const VectorCase& c = GetParam();
    auto msg = c.make();
    EXPECT_EQ(msg->GetSize(), static_cast<long>(c.wire.size()));
    // Four spare bytes let the test see a write past the end, and make the capacity differ from
    // the size: Serialize has to return the bytes it wrote, not the room it was given.
    Bytes buf(c.wire.size() + 4, 0xA5);
    ASSERT_EQ(msg->Serialize(buf.data(), static_cast<long>(buf.size())),
              static_cast<long>(c.wire.size()));
    EXPECT_EQ(Bytes(buf.begin(), buf.begin() + c.wire.size()), c.wire);
    EXPECT_EQ(Bytes(buf.end() - 4, buf.end()), Bytes(4, 0xA5)) << "wrote past its size";
}

TEST_P(MessageVectors, TooSmallCapacityWritesNothing) {
    const VectorCase& c = GetParam();
    auto msg = c.make();
    // The last capacity is one byte short of enough. For a two-byte message such as ReqDisconnect
    // that is 1 again, so the same capacity is tried twice.
    for (long cap : {0L, 1L, static_cast<long>(c.wire.size()) - 1}) {
        if (cap < 0) continue;
        Bytes buf(c.wire.size(), 0xA5);
        EXPECT_EQ(msg->Serialize(buf.data(), cap), 0) << "capacity " << cap;
        EXPECT_EQ(buf, Bytes(c.wire.size(), 0xA5)) << "capacity " << cap;
    }
}

TEST_P(MessageVectors, FactoryRoundTripRestoresFields) {
    const VectorCase& c = GetParam();
    // The type code is stored low byte first, so B0 00 gives 176. Reading it from the row makes
    // the factory choose the class from the same bytes a packet would carry.
    const uint16_t type = static_cast<uint16_t>(c.wire[0] | (c.wire[1] << 8));
    CMessage* msg = MessageFactory::CreateMessage(type);
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->GetType(), type);
    const unsigned char* begin = c.wire.data() + 2;
    const unsigned char* end = c.wire.data() + c.wire.size();
    // Returning exactly end means that the fields account for each byte of the packet, with none
    // left unread.
    EXPECT_EQ(msg->Deserialize(begin, end), end);
    EXPECT_EQ(msg->GetSize(), static_cast<long>(c.wire.size()));
    c.check(*msg);
    // Serializing the received message again also covers fields that check does not compare, since
    // a lost or altered value changes the bytes.
    Bytes again(c.wire.size());
    EXPECT_EQ(msg->Serialize(again.data(), static_cast<long>(again.size())),
              static_cast<long>(c.wire.size()));
    EXPECT_EQ(again, c.wire);
    // Depending on its type the message sits in a slot or on the heap, so it goes back through the
    // factory and not through delete.
    MessageFactory::ReleaseMessage(msg);
}

// Every cut of a valid packet stays inside the bytes it was given (the sanitizer build
// catches a read past the exact-size copy) and never claims to have read more than it had.
TEST_P(MessageVectors, TruncatedPacketsStayInBounds) {
    const VectorCase& c = GetParam();
    const uint16_t type = static_cast<uint16_t>(c.wire[0] | (c.wire[1] << 8));
    // Cuts start at 2 because the type must be complete before a class can be chosen. Messages
    // that consist of the type alone never enter the loop.
    for (size_t len = 2; len < c.wire.size(); ++len) {
        auto copy = std::make_unique<unsigned char[]>(len);
        std::copy(c.wire.begin(), c.wire.begin() + len, copy.get());
        CMessage* msg = MessageFactory::CreateMessage(type);
        ASSERT_NE(msg, nullptr);
        const unsigned char* end = copy.get() + len;
        const unsigned char* after = msg->Deserialize(copy.get() + 2, end);
        // Not an equality: a text that has been cut consumes nothing, so the cursor may stop short
        // of the end. It may not move back before its starting point either.
        EXPECT_LE(after, end);
        EXPECT_GE(after, copy.get() + 2);
        // Needed in each round, or the next CreateMessage for a slot-held type would return null.
        MessageFactory::ReleaseMessage(msg);
    }
}

// The row name becomes part of the test name, where GoogleTest wants letters, digits or
// underscores and no duplicates; hence ReqPutParamFull for the second ReqPutParam row.
INSTANTIATE_TEST_SUITE_P(AllCodes, MessageVectors, ::testing::ValuesIn(AllCases()),
                         [](const auto& p) { return p.param.name; });

TEST(ReqPutParam, OverlongLengthIsRefusedWithoutCopying) {
    // 300 announced and 300 present: still refused, nothing read past the length field.
    const Bytes wire = Wire().U16(176).U16(kSeq).U16(300).Raw(Pattern(300, 1)).Done();
    ReqPutParam m;
    const unsigned char* begin = wire.data() + 2;
    // The cursor advances over the sequence number and the length, two bytes each, and stops
    // before the data.
    EXPECT_EQ(m.Deserialize(begin, wire.data() + wire.size()), begin + 4);
    EXPECT_FALSE(m.IsValid());
    EXPECT_EQ(m.GetAnnouncedLength(), 300);
    // The two lengths are kept apart: the announced one stays 300 for reporting, while the usable
    // one is 0, so a caller that loops over GetLength reads nothing.
    EXPECT_EQ(m.GetLength(), 0);
    EXPECT_NE(m.GetSize(), static_cast<long>(wire.size()));
    EXPECT_GT(m.GetSize(), 16384) << "larger than any packet the session can hold";
    Bytes out(1024);
    // The full packet would be 306 bytes and fit into 1024. Nothing is written because GetSize
    // reports more than the buffer holds.
    EXPECT_EQ(m.Serialize(out.data(), static_cast<long>(out.size())), 0);
}

TEST(ReqPutParam, SetDataRefusesMoreThan256Bytes) {
    ReqPutParam m;
    const Bytes big = Pattern(257, 0);
    EXPECT_FALSE(m.SetData(big.data(), big.size()));
    EXPECT_EQ(m.GetLength(), 0);
    // The refused call leaves an empty block behind: type, sequence number and a zero length, two
    // bytes each.
    EXPECT_EQ(m.GetSize(), 6);
}

}  // namespace

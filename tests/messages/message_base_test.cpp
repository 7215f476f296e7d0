// Base behaviour: sequence numbers, answer checks, levels, log descriptions, size codes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "linkengine/session/messages.h"
#include "message_test_util.h"

namespace {

TEST(Sequence, RequestsTakeConsecutiveNumbersAndWrap) {
    CRequest::SetNextSequence(65534);
    ReqDisconnect a;
    ReqFindFile b;
    ConDisconnect c;
    EXPECT_EQ(a.GetSeq(), 65534);
    EXPECT_EQ(b.GetSeq(), 65535);
    EXPECT_EQ(c.GetSeq(), 0);
    EXPECT_EQ(CRequest::NextSequence(), 1);
}

TEST(Sequence, AnswersCopyTheRequestNumber) {
    CRequest::SetNextSequence(0xBEEF);
    ReqRemoveFile req;
    ResCommon common(req, HXCOMM_INCOMPLETE);
    EXPECT_EQ(common.GetSeq(), 0xBEEF);
    EXPECT_EQ(common.GetResult(), HXCOMM_INCOMPLETE);

    ReqSendData data;
    data.SetData("xyz", 3);
    ResSendData res(data, 42);
    EXPECT_EQ(res.GetSeq(), data.GetSeq());
    EXPECT_EQ(res.GetResult(), 42);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(res.Data()), 3), "xyz");
    EXPECT_EQ(res.Data()[3], 0);

    // Responses are not requests and take no number.
    CRequest::SetNextSequence(7);
    ResFindFile find;
    EXPECT_EQ(find.GetSeq(), 0);
    EXPECT_EQ(CRequest::NextSequence(), 7);
}

TEST(Levels, FixedPerClass) {
    struct {
        const char* name;
        int level;
        int expected;
    } cases[] = {
        {"ReqConnect", ReqConnect().GetLevel(), 4},
        {"ReqDiscovery", ReqDiscovery().GetLevel(), 4},
        {"ReqDisconnect", ReqDisconnect().GetLevel(), 5},
        {"ConDisconnect", ConDisconnect().GetLevel(), 8},
        {"ReqFindFile", ReqFindFile().GetLevel(), 7},
        {"ReqPutFile", ReqPutFile().GetLevel(), 6},
        {"MacGetFile", MacGetFile().GetLevel(), 6},
        {"ReqStopServer", ReqStopServer().GetLevel(), 6},
    };
    for (const auto& c : cases) EXPECT_EQ(c.level, c.expected) << c.name;
}

TEST(Levels, RequestsAndAnswersTellThemselvesApart) {
    EXPECT_TRUE(ReqSendMessage().IsRequest());
    EXPECT_TRUE(MacPutFile().IsRequest());
    EXPECT_FALSE(ResCommon().IsRequest());
    EXPECT_FALSE(ResSendData().IsRequest());
    EXPECT_FALSE(CMessage(9).IsRequest());
}

TEST(BaseMessage, TypeCodeAloneNeedsTwoBytes) {
    CMessage m(0x1A2);
    unsigned char buf[3] = {0xA5, 0xA5, 0xA5};
    EXPECT_EQ(m.GetSize(), 2);
    EXPECT_EQ(m.Serialize(buf, 1), 0);
    EXPECT_EQ(buf[0], 0xA5);
    EXPECT_EQ(m.Serialize(buf, 3), 2);
    EXPECT_EQ(buf[0], 0xA2);
    EXPECT_EQ(buf[1], 0x01);
    EXPECT_EQ(buf[2], 0xA5);
    EXPECT_EQ(m.Deserialize(buf, buf + 3), buf);
}

TEST(OnResponse, DefaultTakesResultOfResCommon) {
    msgtest::LoggedTerm session;
    ReqRenameFile req;
    req.SetTerm(&session.Term());
    ResCommon ok(req, HXCOMM_OK);
    ResCommon failed(req, HXCOMM_NOTOVERWRITE);
    EXPECT_EQ(req.OnResponse(&ok), HXCOMM_OK);
    EXPECT_EQ(req.OnResponse(&failed), HXCOMM_NOTOVERWRITE);
    EXPECT_EQ(session.Text(), "");
}

TEST(OnResponse, WrongAnswerIsLoggedAndFails) {
    msgtest::LoggedTerm session;
    ReqRemoveFile req;
    req.SetTerm(&session.Term());
    ResFindFile wrong;
    EXPECT_EQ(req.OnResponse(&wrong), HXCOMM_OTHER);
    EXPECT_EQ(req.OnResponse(nullptr), HXCOMM_OTHER);
    const std::string log = session.Text();
    EXPECT_NE(log.find("illegal seq(1, 129)"), std::string::npos) << log;
    EXPECT_NE(log.find("illegal seq(1, 0)"), std::string::npos) << log;
}

TEST(OnResponse, WithoutSessionStillFails) {
    ReqFindFile req;
    ResGetFile wrong;
    EXPECT_EQ(req.CRequest::OnResponse(&wrong), HXCOMM_OTHER);
}

TEST(OnResponse, ConDisconnectJudgesStatus) {
    msgtest::LoggedTerm session;
    ConDisconnect req;
    req.SetTerm(&session.Term());
    ResDisconnect done(ResDisconnect::kDone), other(2);
    ResCommon common(req, HXCOMM_OK);
    EXPECT_EQ(req.OnResponse(&done), HXCOMM_OK);
    EXPECT_EQ(req.OnResponse(&other), HXCOMM_REFUSED);
    EXPECT_EQ(req.OnResponse(&common), HXCOMM_OTHER);
    EXPECT_NE(session.Text().find("illegal seq(51, 1)"), std::string::npos);
}

TEST(OnResponse, SendDataCopiesTheAnswerBack) {
    ReqSendData req;
    req.SetData("in", 2);
    ResSendData res(req, 77);
    res.SetData("out", 3);
    EXPECT_EQ(req.OnResponse(&res), HXCOMM_OK);
    EXPECT_EQ(req.GetResult(), 77);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(req.Data()), 3), "out");
    ResCommon wrong;
    EXPECT_EQ(req.OnResponse(&wrong), HXCOMM_OTHER);
}

struct DumpCase {
    const char* name;
    std::function<void(DebugLog&)> dump;
    const char* text;
};

TEST(Dump, DescriptionsOfTheLog) {
    ResCommon ok;
    ResCommon timeout;
    timeout.SetResult(HXCOMM_TIMEOUT);
    ResSendData sent;
    sent.SetResult(HXCOMM_REFUSED);
    ResFindFile find;
    find.SetCount(12);
    find.SetFreeSpace(5ull * 1024 * 1024 * 1024 + 1023);  // rounds down to whole KB
    ResGetFile get;
    get.SetFileSize(0x100000010ull);  // only the low half is shown
    ReqRemoveFile remove;
    remove.SetPath("\\RamDisk\\old.dat");
    ReqConnect connect;
    CMessage plain(0xABC);

    const DumpCase cases[] = {
        {"ResCommonOk", [&](DebugLog& l) { ok.Dump(l); }, "M[0x1]ret=:OK:"},
        {"ResCommonFail", [&](DebugLog& l) { timeout.Dump(l); }, "M[0x1]ret=:-312:"},
        {"ResSendData", [&](DebugLog& l) { sent.Dump(l); }, "M[0x7]ret=:-314:"},
        {"ResFindFile", [&](DebugLog& l) { find.Dump(l); }, "M[0x81]num=12,emptySize=5242880KB"},
        {"ResGetFile", [&](DebugLog& l) { get.Dump(l); }, "M[0x51]len=16"},
        {"ReqRemoveFile", [&](DebugLog& l) { remove.Dump(l); }, "M[0x92]\"\\RamDisk\\old.dat\""},
        {"ReqConnect", [&](DebugLog& l) { connect.Dump(l); }, "M[0x20]"},
        {"Plain", [&](DebugLog& l) { plain.Dump(l); }, "M[0xabc]"},
    };
    for (const auto& c : cases) {
        msgtest::LoggedTerm session;
        c.dump(session.Log());
        EXPECT_EQ(session.Text(), c.text) << c.name;
    }
}

TEST(Dump, ClosedLogIsQuiet) {
    DebugLog closed;
    ReqRemoveFile remove;
    remove.SetPath("x");
    remove.Dump(closed);  // must not crash without a file
    SUCCEED();
}

TEST(SizeCode, EncodingUsesHighestBitOf9To15) {
    struct {
        uint32_t bytes;
        uint8_t code;
    } cases[] = {{0, 0},     {1, 0},     {256, 0},   {511, 0},      {512, 1},       {1023, 1},
                 {1024, 2},  {2048, 3},  {4095, 3},  {4096, 4},     {8192, 5},      {16384, 6},
                 {32767, 6}, {32768, 7}, {65535, 7}, {1u << 20, 7}, {0xFFFFFFFF, 7}};
    for (const auto& c : cases) EXPECT_EQ(hxr::SizeCodeOf(c.bytes), c.code) << c.bytes;
}

TEST(SizeCode, FieldCarriesBaudAndSize) {
    EXPECT_EQ(hxr::EncodeSizeCode(16384, 5), 0xFF56);
    EXPECT_EQ(hxr::EncodeSizeCode(2048, 15), 0xFFF3);
    EXPECT_EQ(hxr::EncodeSizeCode(256, 0x1F), 0xFFF0) << "baud code keeps four bits";
    EXPECT_TRUE(hxr::IsSizeCode(0xFF56));
    EXPECT_EQ(hxr::SizeOfCode(0xFF56), 16384u);
    EXPECT_EQ(hxr::BaudOfCode(0xFF56), 5);
    EXPECT_TRUE(hxr::IsSizeCode(0xF000));
    EXPECT_FALSE(hxr::IsSizeCode(0xEFFF));
    EXPECT_FALSE(hxr::IsSizeCode(4096));
}

TEST(SizeCode, EveryFieldDecodesWithoutOverflow) {
    for (uint32_t f = 0; f <= 0xFFFF; ++f) {
        const auto field = static_cast<uint16_t>(f);
        if (!hxr::IsSizeCode(field)) continue;
        const uint32_t size = hxr::SizeOfCode(field);
        ASSERT_GE(size, 256u);
        ASSERT_LE(size, 1u << 23);
        ASSERT_EQ(size & (size - 1), 0u) << "a power of two";
        ASSERT_LE(hxr::BaudOfCode(field), 15);
    }
    // Codes 0 ... 7 come back as the sizes they stand for.
    for (uint32_t code = 0; code <= 7; ++code) {
        const uint32_t size = 256u << code;
        EXPECT_EQ(hxr::SizeOfCode(hxr::EncodeSizeCode(size, 3)), size);
    }
}

}  // namespace

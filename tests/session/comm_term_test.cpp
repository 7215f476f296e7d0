// The session engine over an in-process link: packets to messages, carry-over, limits, cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "linkengine/session/comm_client.h"
#include "linkengine/session/data_block.h"
#include "linkengine/session/message_factory.h"
#include "linkengine/session/message_handle.h"
#include "linkengine/session/messages.h"
#include "support/pipe_transport.h"

namespace {

struct Link {
    Link() {
        auto [a, b] = test::PipeTransport::MakePair(16384);
        near = std::move(a);
        far = std::move(b);
        near->Connect(1);
        far->Connect(1);
        MessageFactory::Reset();
    }
    void Peer(std::vector<unsigned char> bytes) {
        ASSERT_EQ(far->Send(reinterpret_cast<const char*>(bytes.data()),
                            static_cast<long>(bytes.size()), 1),
                  static_cast<long>(bytes.size()));
    }
    std::unique_ptr<test::PipeTransport> near, far;
};

std::vector<unsigned char> ResCommonPacket(uint16_t seq, int32_t result) {
    std::vector<unsigned char> p = {1, 0, static_cast<unsigned char>(seq),
                                    static_cast<unsigned char>(seq >> 8)};
    for (int i = 0; i < 4; ++i) p.push_back(static_cast<unsigned char>(result >> (8 * i)));
    return p;
}

HXCOMM_RESULT WaitResult(CommTerm& term, HXCOMM_RESULT* carried = nullptr) {
    MessageHandle m;
    HXCOMM_RESULT r = term.WaitMess(&m);
    if (r == HXCOMM_OK) {
        EXPECT_EQ(m->GetType(), 1);
        if (carried) *carried = static_cast<ResCommon*>(m.get())->GetResult();
    }
    return r;
}

}  // namespace

TEST(CommTerm, KeepAlivePacketIsDroppedWholeAndTheWaitGoesOn) {
    Link link;
    CommClient term(link.near.get(), nullptr);
    term.SetTimeout(2);
    // A keep-alive with bytes behind it that would parse as a ResCommon: all of it goes.
    std::vector<unsigned char> keep = {2, 0};
    auto tail = ResCommonPacket(9, -312);
    keep.insert(keep.end(), tail.begin(), tail.end());
    link.Peer(keep);
    link.Peer(ResCommonPacket(1, -305));
    HXCOMM_RESULT got = 0;
    EXPECT_EQ(WaitResult(term, &got), HXCOMM_OK);
    EXPECT_EQ(got, -305);
}

TEST(CommTerm, LoneKeepAliveEndsInTimeout) {
    Link link;
    CommClient term(link.near.get(), nullptr);
    term.SetTimeout(1);
    link.Peer({2, 0});
    EXPECT_EQ(WaitResult(term), HXCOMM_TIMEOUT);
}

TEST(CommTerm, TrailingBytesAreEitherPaddingOrTheNextMessage) {
    Link link;
    CommClient term(link.near.get(), nullptr);
    term.SetTimeout(1);

    auto padded = ResCommonPacket(1, -310);
    padded.insert(padded.end(), {0, 0, 0, 0});
    link.Peer(padded);
    HXCOMM_RESULT got = 0;
    EXPECT_EQ(WaitResult(term, &got), HXCOMM_OK);
    EXPECT_EQ(got, -310);
    EXPECT_EQ(WaitResult(term), HXCOMM_TIMEOUT) << "zero padding must not become a message";

    auto two = ResCommonPacket(1, -309);
    auto second = ResCommonPacket(2, -304);
    two.insert(two.end(), second.begin(), second.end());
    link.Peer(two);
    EXPECT_EQ(WaitResult(term, &got), HXCOMM_OK);
    EXPECT_EQ(got, -309);
    EXPECT_EQ(WaitResult(term, &got), HXCOMM_OK) << "the carried-over bytes are the next message";
    EXPECT_EQ(got, -304);
}

TEST(CommTerm, ShortPacketIsAnErrorAndUnknownCodesAreSkipped) {
    Link link;
    CommClient term(link.near.get(), nullptr);
    term.SetTimeout(1);
    link.Peer({1, 0, 5, 0, 0});  // a ResCommon cut short
    EXPECT_EQ(WaitResult(term), HXCOMM_OTHER);

    link.Peer({0x05, 0x00, 1, 2, 3});  // no such code
    link.Peer(ResCommonPacket(3, -303));
    HXCOMM_RESULT got = 0;
    EXPECT_EQ(WaitResult(term, &got), HXCOMM_OK);
    EXPECT_EQ(got, -303);
}

TEST(CommTerm, MaxSendSizeOnlyGoesDown) {
    CommTerm term(nullptr, nullptr);
    EXPECT_EQ(term.SetMaxSendSize(0x8000), 16384);
    EXPECT_EQ(term.SetMaxSendSize(1024), 1024);
    EXPECT_EQ(term.SetMaxSendSize(2048), 1024);
    EXPECT_EQ(term.SetProtocolVersion(0x100), 0x100);
    EXPECT_EQ(term.SetProtocolVersion(0x200), 0x100);
}

TEST(CommTerm, CancelTwiceCancelsTheTransportOnceAndEndsAWait) {
    struct Counting : MiddleLayer {
        std::atomic<int> cancels{0};
        void Finalizer() override {}
        void Reset() override {}
        long Connect(long) override { return 0; }
        long Sniff(long) override { return 0; }
        int IsConnect() override { return 1; }
        long Disconnect(long) override { return 0; }
        long Recv(char*, long, long) override {
            while (cancels.load() == 0) std::this_thread::yield();
            return ML_CANCELED;
        }
        long Send(const char*, long size, long) override { return size; }
        int HasRecvData() override { return 0; }
        void Cancel() override { ++cancels; }
        uint16_t GetMaxSendSize() override { return 2048; }
        uint16_t GetExpectedBaudRate() override { return 15; }
        long PreConnect(uint16_t*, _HTVersionInfo&, discovery_flg_t, uint32_t) override {
            return ML_TIMEOUT;
        }
        long PreConnect(uint16_t*, int, uint32_t) override { return ML_TIMEOUT; }
        long PreSniff() override { return ML_TIMEOUT; }
    } ml;
    CommClient term(&ml, nullptr);
    HXCOMM_RESULT r = HXCOMM_PENDING;
    std::thread waiter([&] { r = WaitResult(term); });
    term.Cancel();
    term.Cancel();
    waiter.join();
    EXPECT_EQ(ml.cancels.load(), 1);
    EXPECT_EQ(r, HXCOMM_CANCELED);
    // The flag lives for one wait only.
    EXPECT_FALSE(term.IsCanceled());
}

TEST(CommTerm, ConnectAfterCancelDoesNotTouchTheTransport) {
    Link link;
    CommClient term(link.near.get(), nullptr);
    term.Cancel();
    EXPECT_EQ(term.Connect(1), HXCOMM_CANCELED);
}

TEST(CommTerm, WithoutPluginTheCallbacksAnswerZero) {
    CommTerm term(nullptr, nullptr);
    uint8_t data[4] = {1, 2, 3, 4};
    EXPECT_EQ(term.ProcMessage(1, 2, 3), 0u);
    EXPECT_EQ(term.ProcData(7, data, 4), 0u);
}

TEST(CommTerm, TransportFailuresMapOntoResults) {
    CommTerm term(nullptr, nullptr);
    const struct {
        long code;
        HXCOMM_RESULT result;
    } cases[] = {{0, HXCOMM_OK},          {-2, HXCOMM_OTHER},
                 {-3, HXCOMM_REFUSED},    {-4, HXCOMM_CANCELED},
                 {-5, HXCOMM_TIMEOUT},    {-6, HXCOMM_NETDOWN},
                 {-7, HXCOMM_NOTCONNECT}, {-8, HXCOMM_NOTFOUND},
                 {-9, HXCOMM_INUSE},      {-10, HXCOMM_NOTINITIALISED},
                 {-11, HXCOMM_OTHER},     {5, HXCOMM_OTHER}};
    for (auto c : cases) EXPECT_EQ(term.ChangeResultCode(c.code), c.result) << c.code;
}

namespace {

// Forwards to another transport; when armed, cancels the session right after a send went
// out whole. Its own Cancel does nothing, as a transport whose call has ended.
struct CancelAfterSend : MiddleLayer {
    MiddleLayer* inner = nullptr;
    CommTerm* term = nullptr;
    bool armed = false;
    void Finalizer() override {}
    void Reset() override {}
    long Connect(long) override { return 0; }
    long Sniff(long) override { return 0; }
    int IsConnect() override { return 1; }
    long Disconnect(long) override { return 0; }
    long Recv(char* buf, long size, long timeout) override {
        return inner->Recv(buf, size, timeout);
    }
    long Send(const char* buf, long size, long timeout) override {
        const long r = inner->Send(buf, size, timeout);
        if (std::exchange(armed, false)) term->Cancel();
        return r;
    }
    int HasRecvData() override { return inner->HasRecvData(); }
    void Cancel() override {}
    uint16_t GetMaxSendSize() override { return 2048; }
    uint16_t GetExpectedBaudRate() override { return 15; }
    long PreConnect(uint16_t*, _HTVersionInfo&, discovery_flg_t, uint32_t) override {
        return ML_TIMEOUT;
    }
    long PreConnect(uint16_t*, int, uint32_t) override { return ML_TIMEOUT; }
    long PreSniff() override { return ML_TIMEOUT; }
};

}  // namespace

// A cancel that lands while a request goes out whole (after the last look at the flag, before
// the send returns) must not leave the request's answer in flight: the wait for it takes the
// answer and ends cancelled, and the next exchange pairs the right answer with its request.
// A data block cancelled that way still ends cancelled at once: its job tells the peer.
TEST(CommTerm, CancelDuringACompleteSendKeepsRequestsAndAnswersPaired) {
    Link link;
    CancelAfterSend ml;
    ml.inner = link.near.get();
    CommClient term(&ml, nullptr);
    ml.term = &term;
    term.SetTimeout(2);
    char request[2048];
    auto peer_answers = [&](int32_t result) {
        ASSERT_GT(link.far->Recv(request, sizeof request, 2), 0) << "the request went out";
        link.Peer(ResCommonPacket(1, result));
    };

    ReqRenameFile first;
    first.SetOldPath("\\a");
    first.SetNewPath("\\b");
    ml.armed = true;
    EXPECT_EQ(term.SendMess(&first), HXCOMM_OK);
    peer_answers(-305);
    EXPECT_EQ(WaitResult(term), HXCOMM_CANCELED);
    EXPECT_FALSE(term.IsCanceled());

    ReqRenameFile second;
    second.SetOldPath("\\b");
    second.SetNewPath("\\c");
    EXPECT_EQ(term.SendMess(&second), HXCOMM_OK);
    peer_answers(-309);
    HXCOMM_RESULT got = 0;
    EXPECT_EQ(WaitResult(term, &got), HXCOMM_OK);
    EXPECT_EQ(got, -309) << "the first request's answer was left behind";

    struct TenBytes : DataIterator {
        long Read(void* buf, long len) override {
            const long n = std::min(len, left);
            std::memset(buf, 'x', static_cast<size_t>(n));
            left -= n;
            return n;
        }
        long Write(const void*, long) override { return -1; }
        long left = 10;
    } source;
    TransData block;
    block.Clear();
    ASSERT_TRUE(block.Prepare(0, 2048));
    block.Attach(&source);
    ml.armed = true;
    EXPECT_EQ(term.SendMess(&block), HXCOMM_CANCELED);
    EXPECT_FALSE(term.IsCanceled());
}

// A cancel that comes between calls is not dropped by the call that ends next: it ends the
// next send or wait, unless whoever runs the requests clears it before a new one.
TEST(CommTerm, CancelBetweenCallsEndsTheNextOneOrIsCleared) {
    Link link;
    CancelAfterSend ml;
    ml.inner = link.near.get();
    CommClient term(&ml, nullptr);
    term.SetTimeout(1);
    ReqRenameFile mv;
    mv.SetOldPath("\\a");
    mv.SetNewPath("\\b");
    term.Cancel();
    EXPECT_EQ(term.SendMess(&mv), HXCOMM_CANCELED);
    EXPECT_FALSE(term.IsCanceled());
    char request[2048];
    EXPECT_EQ(link.far->Recv(request, sizeof request, 0), ML_TIMEOUT) << "nothing went out";

    term.Cancel();
    term.ClearCancel();
    EXPECT_EQ(term.SendMess(&mv), HXCOMM_OK);
}

// The folders given to a session are its own: the caller's strings may go away or change.
TEST(CommTerm, FolderPathsOutliveTheCallersStrings) {
    CommClient term;
    {
        std::string send = "/srv/send";
        std::string recv = "/srv/recv";
        term.NotifyDefaultPath(send.c_str(), recv.c_str());
        send.assign(64, 'x');
        recv.assign(64, 'y');
    }
    const hxr::PathMap paths = term.Paths();
    EXPECT_EQ(paths.Folder(hxr::PathRoot::kSend), "/srv/send");
    EXPECT_EQ(paths.Folder(hxr::PathRoot::kReceive), "/srv/recv");
    term.NotifyDefaultPath(nullptr, nullptr);
    EXPECT_EQ(term.GetSendDefaultPath(), nullptr);
    EXPECT_EQ(term.GetRecvDefaultPath(), nullptr);
}

namespace {

template <class M>
std::vector<unsigned char> PacketOf(M m) {
    std::vector<unsigned char> p(static_cast<size_t>(m.GetSize()));
    p.resize(static_cast<size_t>(std::max(0L, m.Serialize(p.data(), m.GetSize()))));
    return p;
}

ResGetFile GetAnswer(HXCOMM_RESULT result) {
    ResGetFile res;
    res.SetResult(result);
    res.SetFileSize(5000);
    return res;
}

}  // namespace

// A wait that finds the cancel after a packet came drops the message and ends cancelled, unless
// the message is an answer after which the peer streams a data phase: that one is taken and the
// cancel holds, for the data phase to end on it.
TEST(CommTerm, CancelledWaitTakesOnlyAnAnswerThatOpensADataPhase) {
    const struct {
        const char* what;
        std::vector<unsigned char> packet;
        bool taken;
    } cases[] = {
        {"a get's answer granting the file", PacketOf(GetAnswer(HXCOMM_OK)), true},
        {"a get's answer refusing it", PacketOf(GetAnswer(HXCOMM_FILENOTFOUND)), false},
        {"an empty listing's answer", PacketOf(ResFindFile()), true},
        {"a plain answer", ResCommonPacket(3, HXCOMM_OK), false},
    };
    Link link;
    CancelAfterSend ml;
    ml.inner = link.near.get();
    CommClient term(&ml, nullptr);
    term.SetTimeout(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        term.ClearCancel();
        link.Peer(c.packet);
        term.Cancel();
        MessageHandle m;
        const HXCOMM_RESULT r = term.WaitMess(&m);
        EXPECT_EQ(r, c.taken ? HXCOMM_OK : HXCOMM_CANCELED);
        EXPECT_EQ(term.IsCanceled(), c.taken) << "the cancel holds only for a data phase";
        if (r == HXCOMM_OK) {
            EXPECT_EQ(m->GetType(), c.packet[0] | (c.packet[1] << 8));
        }
    }
}

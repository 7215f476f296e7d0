// A cancel that lands after a get's or a listing's answer has come in, before the first data
// block: it ends the data phase itself, so the terminal is told (the PC's refusal) and stops
// streaming, and the next request on the same link works. The PC's side runs each request as
// the agent's relay thread does; a wrapper around the real transport sets the cancel at exactly
// the chosen point, so the window is hit every time.
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "agent_harness.h"
#include "lan/lan_peer.h"
#include "linkengine/session/comm_client.h"
#include "linkengine/session/messages.h"
#include "linkengine/transport/ml_factory.h"
#include "support/hostile_peer.h"
#include "support/pty_relay.h"

namespace agenttest {
namespace {

using namespace std::chrono_literals;

// Where the cancel lands.
enum class Point {
    kAnswerIn,         // the answer has left the transport; the session has not looked at it
    kBeforeFirstBlock  // the request has handed over to its data phase, which has not begun
};

// The real transport with a hook: the first packet of type `answer` out of Recv cancels the
// session before the session sees it.
class CancelOnAnswer : public MiddleLayer {
  public:
    CancelOnAnswer(MiddleLayer& inner, uint16_t answer) : inner_(inner), answer_(answer) {}
    void Arm(CommTerm* term) { armed_ = term; }
    bool Fired() const { return fired_; }

    void Finalizer() override { inner_.Finalizer(); }
    void Reset() override { inner_.Reset(); }
    long Connect(long timeout) override { return inner_.Connect(timeout); }
    long Sniff(long timeout) override { return inner_.Sniff(timeout); }
    int IsConnect() override { return inner_.IsConnect(); }
    long Disconnect(long timeout) override { return inner_.Disconnect(timeout); }
    long Recv(char* buf, long size, long timeout) override {
        const long n = inner_.Recv(buf, size, timeout);
        const auto* b = reinterpret_cast<const unsigned char*>(buf);
        if (n >= 2 && armed_ && (b[0] | (b[1] << 8)) == answer_) {
            std::exchange(armed_, nullptr)->Cancel();
            fired_ = true;
        }
        return n;
    }
    long Send(const char* buf, long size, long timeout) override {
        return inner_.Send(buf, size, timeout);
    }
    int HasRecvData() override { return inner_.HasRecvData(); }
    void Cancel() override { inner_.Cancel(); }
    uint16_t GetMaxSendSize() override { return inner_.GetMaxSendSize(); }
    const char* GetInternalError() override { return inner_.GetInternalError(); }
    void ClearInternalError() override { inner_.ClearInternalError(); }
    uint16_t GetExpectedBaudRate() override { return inner_.GetExpectedBaudRate(); }
    long PreConnect(uint16_t* value, _HTVersionInfo& version, discovery_flg_t flag,
                    uint32_t param) override {
        return inner_.PreConnect(value, version, flag, param);
    }
    long PreConnect(uint16_t* value, int discovery_request, uint32_t param) override {
        return inner_.PreConnect(value, discovery_request, param);
    }
    long PreSniff() override { return inner_.PreSniff(); }

  private:
    MiddleLayer& inner_;
    const uint16_t answer_;
    CommTerm* armed_ = nullptr;
    bool fired_ = false;
};

// The transport of a connection record, given back to the factory at the end.
struct MadeTransport {
    explicit MadeTransport(HXCOMM_HTInfo info) : ml(ML_Factory::Create(&info)) {}
    ~MadeTransport() { ML_Factory::Release(ml); }
    MadeTransport(const MadeTransport&) = delete;
    MadeTransport& operator=(const MadeTransport&) = delete;
    MiddleLayer* ml;
};

// One request as the relay thread runs it: a left-over cancel cleared first, the data phase run
// to its end, the late answer of a cancelled request dropped. `between` runs after the request
// has handed over to its data phase.
HXCOMM_RESULT RunAsTheAgent(CommClient& client, CRequest& request, uint32_t timeout,
                            const std::function<void()>& between = {}) {
    client.ClearCancel();
    HXCOMM_RESULT r = request.Request(client, timeout);
    if (r == HXCOMM_WOULDBLOCK) {
        if (between) between();
        r = client.GetResult();
    }
    if (r == HXCOMM_CANCELED) client.DropLateAnswer();
    return r;
}

enum class Kind { kGet, kListing };

struct Case {
    const char* name;
    Kind kind;
    Point point;
};

// The cancelled request and the request after it, on a connected client.
struct Exchange {
    HXCOMM_RESULT cancelled = HXCOMM_PENDING;
    HXCOMM_RESULT next = HXCOMM_PENDING;
    bool fired = false;
};

Exchange CancelThenAsk(CommClient& client, CancelOnAnswer& hook, const Case& c,
                       const std::function<HXCOMM_RESULT(CommClient&)>& next) {
    constexpr uint32_t kTimeout = 10;
    std::vector<HXCOMM_FileInfo> entries(HXCOMM_MAX_LISTING);
    uint32_t count = 0;
    uint64_t free_space = 0;
    client.SetListingTargets(&count, &free_space, entries.data());
    if (c.point == Point::kAnswerIn) hook.Arm(&client);
    const auto cancel_between = [&] {
        if (c.point == Point::kBeforeFirstBlock) client.Cancel();
    };
    Exchange out;
    if (c.kind == Kind::kGet) {
        MacGetFile get;
        get.SetRemotePath("\\big.bin");
        get.SetLocalPath("big.bin");
        out.cancelled = RunAsTheAgent(client, get, kTimeout, cancel_between);
    } else {
        ReqFindFile find;
        find.SetPath("\\*.*");
        out.cancelled = RunAsTheAgent(client, find, kTimeout, cancel_between);
    }
    out.fired = c.point == Point::kBeforeFirstBlock || hook.Fired();
    out.next = next(client);
    return out;
}

HXCOMM_RESULT Connect(CommClient& client) {
    ReqConnect req;
    req.SetVersion(CommTerm::kVersion512);
    return RunAsTheAgent(client, req, 10);
}

const Case kCases[] = {
    {"GetAnswerIn", Kind::kGet, Point::kAnswerIn},
    {"GetBeforeFirstBlock", Kind::kGet, Point::kBeforeFirstBlock},
    {"ListingAnswerIn", Kind::kListing, Point::kAnswerIn},
    {"ListingBeforeFirstBlock", Kind::kListing, Point::kBeforeFirstBlock},
};

std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// --- over TCP, with a scripted terminal ---

// A terminal on 127.0.0.1 that answers the get or the listing and then streams blocks as a
// terminal's sender does: before each block it looks whether the PC has said something, and
// takes that as the end of the data phase. It never runs out of blocks within the test.
class StreamingTerminal {
  public:
    explicit StreamingTerminal(Kind kind) : listener_(lantest::Listen(&port_)) {
        thread_ = std::thread([this, kind] { Run(kind); });
    }
    ~StreamingTerminal() {
        stop_ = true;
        thread_.join();
    }
    StreamingTerminal(const StreamingTerminal&) = delete;
    StreamingTerminal& operator=(const StreamingTerminal&) = delete;

    uint16_t port() const { return port_; }
    // Waits for the script's end; what ended the data phase, and whether it was the PC's
    // refusal.
    bool Done(std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done_ && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(10ms);
        return done_;
    }
    bool Told() const { return told_; }
    int Blocks() const { return blocks_; }
    std::string EndedBy() const { return ended_by_; }

  private:
    static constexpr int kBlockPauseMs = 20;
    static constexpr int kReadMs = 10000;

    bool Readable(int fd) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, 0) == 1;
    }

    static std::string Answer(Kind kind) {
        if (kind == Kind::kGet) {
            ResGetFile res;
            res.SetResult(HXCOMM_OK);
            res.SetFileSize(64 << 20);
            res.SetAttributes(0x20);
            return testsupport::PacketOf(res);
        }
        ResFindFile res;
        res.SetCount(HXCOMM_MAX_LISTING);
        res.SetFreeSpace(1 << 20);
        return testsupport::PacketOf(res);
    }

    static std::string Common(HXCOMM_RESULT result) {
        ResCommon res;
        res.SetResult(result);
        return testsupport::PacketOf(res);
    }

    void Run(Kind kind) {
        using lantest::Framed;
        using lantest::ReadPacket;
        lantest::Fd link = lantest::Accept(listener_.get(), kReadMs);
        if (link && ReadPacket(link.get(), kReadMs) &&
            lantest::WriteAll(link.get(), Framed(testsupport::ConnectAnswer("WINDOW"))) &&
            ReadPacket(link.get(), kReadMs) &&
            lantest::WriteAll(link.get(), Framed(Answer(kind)))) {
            Stream(link.get());
        }
        done_ = true;
    }

    void Stream(int fd) {
        using lantest::ReadPacket;
        uint16_t number = 0;
        while (!stop_ && !Readable(fd)) {
            if (!lantest::WriteAll(fd, lantest::Framed(PlainBlock(number++, 100)))) return;
            ++blocks_;
            std::this_thread::sleep_for(std::chrono::milliseconds(kBlockPauseMs));
        }
        auto end = ReadPacket(fd, kReadMs);
        if (!end) return;
        ended_by_ = *end;
        ResCommon result;
        const auto* p = reinterpret_cast<const unsigned char*>(end->data());
        if (end->size() >= 2 && p[0] == kTypeResCommon && p[1] == 0) {
            result.Deserialize(p + 2, p + end->size());
            told_ = result.GetSeq() == 0 && result.GetResult() == HXCOMM_REFUSED;
        }
        // A sender waits for the receiver's result before it takes a request again: a request
        // in its place is never answered.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReadMs);
        while (!told_ && !stop_ && std::chrono::steady_clock::now() < until) {
            auto more = ReadPacket(fd, 200);
            if (more && more->size() >= 2 && (*more)[0] == kTypeResCommon && (*more)[1] == 0) break;
        }
        if (!told_) return;
        // The next request: a remove, answered OK.
        if (ReadPacket(fd, kReadMs)) lantest::WriteAll(fd, lantest::Framed(Common(HXCOMM_OK)));
        lantest::SeesEnd(fd, kReadMs);
    }

    uint16_t port_ = 0;
    lantest::Fd listener_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};
    std::atomic<bool> told_{false};
    std::atomic<int> blocks_{0};
    std::string ended_by_;
    std::thread thread_;
};

class CancelWindowOverTcp : public testing::TestWithParam<Case> {};

TEST_P(CancelWindowOverTcp, EndsTheDataPhaseAndTheLinkStaysInStep) {
    const Case& c = GetParam();
    TempDir dir;
    StreamingTerminal terminal(c.kind);
    ASSERT_GT(terminal.port(), 0);
    MadeTransport made(SocketPort(HXCOMM_CRADLE_SOCK, terminal.port()));
    ASSERT_NE(made.ml, nullptr);
    CancelOnAnswer hook(*made.ml, c.kind == Kind::kGet ? kTypeResGetFile : kTypeResFindFile);
    CommClient client(&hook, nullptr);
    client.NotifyDefaultPath(dir.path().c_str(), dir.path().c_str());
    ASSERT_EQ(Connect(client), HXCOMM_OK);

    const Exchange x = CancelThenAsk(client, hook, c, [](CommClient& cl) {
        ReqRemoveFile remove;
        remove.SetPath("\\gone.txt");
        return RunAsTheAgent(cl, remove, 5);
    });
    EXPECT_TRUE(x.fired);
    EXPECT_EQ(x.cancelled, HXCOMM_CANCELED);
    EXPECT_EQ(x.next, HXCOMM_OK) << "the request after the cancel";
    client.Disconnect(5);
    ASSERT_TRUE(terminal.Done(15s));
    EXPECT_TRUE(terminal.Told()) << "the data phase ended by a packet of "
                                 << terminal.EndedBy().size() << " bytes after "
                                 << terminal.Blocks() << " blocks";
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "big.bin"));
}

INSTANTIATE_TEST_SUITE_P(Points, CancelWindowOverTcp, testing::ValuesIn(kCases), CaseName);

// --- over a serial link on pseudo-terminals, with hxrterm as the terminal ---

class CancelWindowOverPty : public testing::TestWithParam<Case> {};

TEST_P(CancelWindowOverPty, EndsTheDataPhaseAndTheLinkStaysInStep) {
    const Case& c = GetParam();
    TempDir dir;
    SerialLine line(dir);
    ASSERT_TRUE(line.ok());
    const fs::path& root = line.root();
    const fs::path& local = line.local();
    // A line slow enough that the whole file or listing would take far longer than the test.
    constexpr int kLineBytesPerSecond = 40000;
    WriteFile(root / "big.bin", RandomBytes(4 << 20, 7));
    for (int i = 0; i < HXCOMM_MAX_LISTING - 2; ++i) {
        WriteFile(root / ("f" + std::to_string(i) + ".txt"), "x");
    }
    WriteFile(root / "small.txt", "after the cancel");
    line.relay().SetPace(kLineBytesPerSecond);
    line.Start();
    const auto serve = ServeLine(line, dir, "WINDOW");
    ASSERT_TRUE(serve->started());

    HXCOMM_HTInfo ht = SerialLine::PcEnd();
    {
        MadeTransport made(ht);
        ASSERT_NE(made.ml, nullptr);
        CancelOnAnswer hook(*made.ml, c.kind == Kind::kGet ? kTypeResGetFile : kTypeResFindFile);
        CommClient client(&hook, nullptr);
        client.NotifyDefaultPath(local.c_str(), local.c_str());
        ASSERT_EQ(Connect(client), HXCOMM_OK) << serve->Err();
        const auto began = std::chrono::steady_clock::now();
        const long long before = line.relay().bytes(1);
        const Exchange x = CancelThenAsk(client, hook, c, [](CommClient& cl) {
            MacGetFile get;
            get.SetRemotePath("\\small.txt");
            get.SetLocalPath("small.txt");
            return RunAsTheAgent(cl, get, 10);
        });
        EXPECT_TRUE(x.fired);
        EXPECT_EQ(x.cancelled, HXCOMM_CANCELED);
        EXPECT_EQ(x.next, HXCOMM_OK) << "the request after the cancel: " << serve->Err();
        EXPECT_EQ(ReadFile(local / "small.txt"), "after the cancel");
        EXPECT_FALSE(fs::exists(local / "big.bin"));
        // The terminal stopped streaming: far less than the whole crossed the line.
        EXPECT_LT(line.relay().bytes(1) - before, 1 << 20);
        EXPECT_LT(std::chrono::steady_clock::now() - began, 60s);
        ReqDisconnect bye;
        RunAsTheAgent(client, bye, 5);
    }
    serve->Kill();
}

INSTANTIATE_TEST_SUITE_P(Points, CancelWindowOverPty, testing::ValuesIn(kCases), CaseName);

// A cancel that comes as a request ends, after its last look at the flags, is left over in the
// session and in the serial link; the relay thread's clearing before the next request drops both,
// so the next request runs.
TEST(LeftOverCancelOverPty, DoesNotEndTheNextRequest) {
    TempDir dir;
    SerialLine line(dir);
    ASSERT_TRUE(line.ok());
    const fs::path& root = line.root();
    const fs::path& local = line.local();
    WriteFile(root / "small.txt", "after the cancel");
    line.Start();
    const auto serve = ServeLine(line, dir, "LEFTOVER");
    ASSERT_TRUE(serve->started());

    HXCOMM_HTInfo ht = SerialLine::PcEnd();
    {
        MadeTransport made(ht);
        ASSERT_NE(made.ml, nullptr);
        CommClient client(made.ml, nullptr);
        client.NotifyDefaultPath(local.c_str(), local.c_str());
        ASSERT_EQ(Connect(client), HXCOMM_OK) << serve->Err();
        client.Cancel();  // too late for the connect, nothing runs now
        MacGetFile get;
        get.SetRemotePath("\\small.txt");
        get.SetLocalPath("small.txt");
        EXPECT_EQ(RunAsTheAgent(client, get, 10), HXCOMM_OK) << serve->Err();
        EXPECT_EQ(ReadFile(local / "small.txt"), "after the cancel");
        ReqDisconnect bye;
        RunAsTheAgent(client, bye, 5);
    }
    serve->Kill();
}

}  // namespace
}  // namespace agenttest

// Progress notifications of the client agent: thinned out, yet with the first and the last
// figure of every file, and none at all for a caller that asks for none.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "agent_harness.h"
#include "agents/common/progress_gate.h"
#include "linkengine/session/comm_proxy.h"

namespace agenttest {
namespace {

using namespace std::chrono_literals;
using agents::ProgressGate;

HXCOMM_TransProgress Record(int32_t status, const char* name, uint64_t done, uint64_t size) {
    HXCOMM_TransProgress p{};
    p.status = status;
    std::snprintf(p.filename, sizeof p.filename, "%s", name);
    p.trans_size = done;
    p.filesize = size;
    return p;
}

TEST(ProgressGate, PassesFirstLastAndChangesAndThinsTheRest) {
    ProgressGate gate;
    const auto t0 = ProgressGate::Clock::now();
    const auto ms = [t0](int n) { return t0 + std::chrono::milliseconds(n); };
    struct Step {
        HXCOMM_TransProgress p;
        int at_ms;
        bool due;
    };
    const Step steps[] = {
        {Record(0, "a", 0, 100), 0, true},     // first figure of a file
        {Record(0, "a", 10, 100), 1, false},   // soon after: thinned out
        {Record(0, "a", 20, 100), 49, false},  //
        {Record(0, "a", 30, 100), 50, true},   // 50 ms after the last one passed
        {Record(0, "a", 40, 100), 60, false},  //
        {Record(0, "a", 100, 100), 61, true},  // the last block
        {Record(3, "a", 100, 100), 62, true},  // the end
        {Record(0, "a", 0, 100), 63, true},    // the same name again: a new file
        {Record(0, "b", 10, 100), 64, true},   // another name
        {Record(1, "b", 10, 100), 65, true},   // another status
        {Record(1, "b", 5, 100), 66, true},    // a figure going back: a new transfer
        {Record(2, "b", 100, 100), 67, true},  // saving
        {Record(4, "b", 50, 100), 68, true},   // failed
        {Record(0, "c", 0, 0), 69, true},      // an empty file
        {Record(0, "c", 0, 0), 70, false},     // repeated at once
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(gate.Due(steps[i].p, ms(steps[i].at_ms)), steps[i].due) << "step " << i;
    }
}

class ProgressNotifyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = dir_.path() / "terminal";
        send_ = dir_.path() / "send";
        recv_ = dir_.path() / "recv";
        fs::create_directories(root_);
        fs::create_directories(send_);
        fs::create_directories(recv_);
    }
    // Puts a.bin and b.bin and gets a.bin back through an agent in window mode.
    void PutPutGet(EventWindow& events, uint32_t message) {
        Terminal term(root_, "TERMP", dir_.path());
        ASSERT_TRUE(term.ready()) << term.Err();
        HXCOMM_HTInfo ht = SocketPort(HXCOMM_CRADLE_SOCK, term.port());
        HXCOMM_Param param = Folders(send_, recv_, events.hwnd(), message);
        CommProxy proxy(&ht, &param, nullptr);
        ASSERT_EQ(proxy.Connect(10), HXCOMM_WOULDBLOCK);
        ASSERT_TRUE(events.WaitFor(4, HXCOMM_OK, 10s));
        for (const char* name : {"a.bin", "b.bin"}) {
            ASSERT_EQ(
                proxy.PutFile((send_ / name).c_str(), (std::string("\\") + name).c_str(), 10, 1, 1),
                HXCOMM_WOULDBLOCK);
            const size_t done = events.Count(6) + 1;
            ASSERT_TRUE(PumpUntil([&] { return events.Count(6) >= done; }, 20s));
        }
        ASSERT_EQ(proxy.GetFile("\\a.bin", (recv_ / "a.bin").c_str(), 10), HXCOMM_WOULDBLOCK);
        ASSERT_TRUE(PumpUntil([&] { return events.Count(6) >= 3; }, 20s));
        EXPECT_EQ(events.Count(6, HXCOMM_OK), 3u);
        ASSERT_EQ(proxy.Disconnect(10), HXCOMM_WOULDBLOCK);
        ASSERT_TRUE(events.WaitFor(5, 10s));
        EXPECT_EQ(ReadFile(root_ / "a.bin"), a_);
        EXPECT_EQ(ReadFile(root_ / "b.bin"), b_);
        EXPECT_EQ(ReadFile(recv_ / "a.bin"), a_);
    }

    fs::path root_, send_, recv_;
    TempDir dir_;
    // 512 and 384 blocks of the LAN packet size.
    const std::string a_ = RandomBytes(1 << 20, 21);
    const std::string b_ = RandomBytes(3 << 18, 22);
};

TEST_F(ProgressNotifyTest, CallerAskingForNoProgressGetsNone) {
    WriteFile(send_ / "a.bin", a_);
    WriteFile(send_ / "b.bin", b_);
    EventWindow events;
    PutPutGet(events, EventWindow::kMessage | HXCOMM_MSG_NO_PROGRESS);
    EXPECT_EQ(events.Count(9), 0u);
    EXPECT_TRUE(events.progress().empty());
    // Every other event came under the message number without the flag.
    EXPECT_EQ(events.Codes(), (std::vector<uint64_t>{4, 6, 6, 6, 5}));
}

TEST_F(ProgressNotifyTest, CallerSeesFirstAndLastFigureOfEveryFile) {
    WriteFile(send_ / "a.bin", a_);
    WriteFile(send_ / "b.bin", b_);
    EventWindow events;
    PutPutGet(events, EventWindow::kMessage);
    // Per file and status: the smallest and the largest figure seen, and the size.
    struct Seen {
        uint64_t least = UINT64_MAX;
        uint64_t most = 0;
        uint64_t size = 0;
    };
    std::map<std::pair<std::string, int>, Seen> seen;
    int ends = 0;
    for (const HXCOMM_TransProgress& p : events.progress()) {
        if (p.status > 2) {
            ++ends;
            continue;
        }
        Seen& s = seen[{std::string(p.filename), p.status}];
        s.least = std::min(s.least, p.trans_size);
        s.most = std::max(s.most, p.trans_size);
        s.size = p.filesize;
    }
    EXPECT_EQ(ends, 3) << "each transfer's end";
    const std::string got = (recv_ / "a.bin").string();
    for (const auto& [key, size] : std::map<std::pair<std::string, int>, size_t>{
             {{"a.bin", 0}, a_.size()}, {{"b.bin", 0}, b_.size()}, {{got, 1}, a_.size()}}) {
        ASSERT_EQ(seen.count(key), 1u) << key.first << " status " << key.second;
        EXPECT_EQ(seen[key].least, 0u) << key.first;
        EXPECT_EQ(seen[key].most, size) << key.first;
        EXPECT_EQ(seen[key].size, size) << key.first;
    }
    // Far fewer than one per block (1,408 blocks in all), on any machine that moves the files
    // within seconds.
    EXPECT_LT(events.progress().size(), 400u);
}

}  // namespace
}  // namespace agenttest

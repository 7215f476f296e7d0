// The library's notifications of a listen run: terminal connected, the transfer progress with
// its log lines and storage jobs, session ends, late and unknown notices, and the files that
// arrive while the run stops.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "transfer/core/texts.h"
#include "transfer_controller/controller_fixture.h"

namespace hxr::transfer::controller_test {
namespace {

constexpr int kId = 2324;

bool WaitFor(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class ControllerNotifyTest : public ControllerTest {
  protected:
    void SetUp() override {
        ControllerTest::SetUp();
        c_ = MakeController();
        c_->destinations() = {Dest(1, 1)};
        c_->StartListen();
        ASSERT_TRUE(PumpUntil([&] { return c_->events.size() == 1; }));
        ASSERT_EQ(c_->CommState(), kCommValueListening);
    }
    void TearDown() override {
        if (c_ && !c_->Idle()) {
            c_->StopListen();
            EXPECT_TRUE(AwaitIdle(*c_));
        }
        c_.reset();
        ControllerTest::TearDown();
    }

    void Event(uint64_t kind, int64_t data = 0, int id = kId) {
        c_->WindowProc(c_->Window(), static_cast<uint32_t>(id), kind, data);
    }
    void Progress(int status, const char* name, int id = kId) {
        HXCOMM_TransProgress p{};
        p.status = status;
        std::strncpy(p.filename, name, sizeof p.filename - 1);
        Event(HXCOMM_EV_PROGRESS, reinterpret_cast<int64_t>(&p), id);
        // The record is the library's: it changes once the notice was handled.
        std::memset(&p, 0x5A, sizeof p);
    }
    fs::path Temp() const { return fs::path(c_->destinations()[0].temp_recv_dir.toStdString()); }
    QString Line(int number, const char* file) const {
        return Text(number).arg(QStringLiteral("COM1"), QString::fromUtf8(file));
    }

    std::unique_ptr<RecordingController> c_;
};

TEST_F(ControllerNotifyTest, TerminalConnectedNamesTheTerminalAndStartsStorage) {
    EXPECT_FALSE(c_->StorageRunning());
    Event(HXCOMM_EV_ACCEPTED);
    EXPECT_TRUE(c_->StorageRunning());
    EXPECT_EQ(c_->destinations()[0].TermName(), QStringLiteral("HT-1"));
    EXPECT_EQ(LogCount(Text(9035).arg(QStringLiteral("COM1"))), 1);
}

struct ProgressRow {
    int status;
    int line;  // text number expected, 0 for none
};

TEST_F(ControllerNotifyTest, ProgressLinesFollowTheTransferPhase) {
    Event(HXCOMM_EV_ACCEPTED);
    const ProgressRow rows[] = {
        {2, 9031}, {4, 9033},                        // nothing started yet
        {1, 9030}, {1, 0},    {2, 9108}, {4, 9110},  // a receive that fails
        {0, 9029}, {0, 0},    {2, 9105}, {3, 9106},  // a send that completes
        {0, 9029}, {4, 9107}, {3, 0},                // a failed send; done without a phase
    };
    for (const ProgressRow& row : rows) {
        const QStringList before = LogTexts();
        Progress(row.status, "f.dat");
        const QStringList after = LogTexts();
        SCOPED_TRACE(::testing::Message() << "status " << row.status << " line " << row.line);
        if (row.line == 0) {
            EXPECT_EQ(after.size(), before.size());
        } else {
            ASSERT_EQ(after.size(), before.size() + 1);
            EXPECT_EQ(after.back(), Line(row.line, "f.dat"));
        }
    }
    EXPECT_EQ(c_->StoragePending(), 0u);
}

TEST_F(ControllerNotifyTest, ReceiveDoneStoresTheFileUnderTheCopiedName) {
    Event(HXCOMM_EV_ACCEPTED);
    WriteAll(Temp() / "RamDisk" / "up.bin", "payload");
    Progress(1, "\\RamDisk\\up.bin");
    Progress(3, "\\RamDisk\\up.bin");
    EXPECT_EQ(LogCount(Line(9109, "\\RamDisk\\up.bin")), 1);
    const fs::path target = root_ / "recv" / "RamDisk" / "up.bin";
    ASSERT_TRUE(WaitFor([&] { return fs::exists(target) && c_->StoragePending() == 0; }));
    EXPECT_EQ(ReadAll(target), "payload");
    EXPECT_FALSE(fs::exists(Temp() / "RamDisk" / "up.bin"));
}

TEST_F(ControllerNotifyTest, LateUnknownEmptyAndOtherNoticesAreDropped) {
    const fs::path recv = root_ / "recv";
    Progress(1, "x.txt");  // before any terminal: the storage thread does not run
    EXPECT_EQ(LogCount(Text(9101)), 1);
    Event(HXCOMM_EV_ACCEPTED);
    Progress(1, "x.txt", kId + 7);  // no destination has that id
    Event(HXCOMM_EV_PROGRESS, 0);   // no record
    EXPECT_EQ(LogCount(Text(9101)), 3);
    const int lines = static_cast<int>(LogTexts().size());
    for (uint64_t kind : {4, 5, 6, 7, 8, 10}) Event(kind, 1234);
    Event(HXCOMM_EV_LISTEN_ENDED, -313);  // with data: not a session end
    EXPECT_EQ(static_cast<int>(LogTexts().size()), lines);
    EXPECT_FALSE(fs::exists(recv) && !fs::is_empty(recv));
}

TEST_F(ControllerNotifyTest, SessionClosedIsReportedAsSessionEnd) {
    ASSERT_EQ(c_->Workers().size(), 1u);
    EXPECT_FALSE(c_->Workers()[0]->SessionClosed());
    Event(HXCOMM_EV_LISTEN_ENDED, 0, kId + 1);  // another destination's id: not this worker's
    EXPECT_FALSE(c_->Workers()[0]->SessionClosed());
    Event(HXCOMM_EV_LISTEN_ENDED, 0);
    EXPECT_TRUE(c_->Workers()[0]->SessionClosed());
    ASSERT_TRUE(PumpUntil([&] { return c_->sessions_ended.size() == 2; }));
    EXPECT_EQ(c_->sessions_ended, (std::vector<int>{kId + 1, kId}));
}

TEST_F(ControllerNotifyTest, AFileDeliveredWhileStoppingIsStillStored) {
    Event(HXCOMM_EV_ACCEPTED);
    Progress(1, "late.txt");
    const fs::path temp = Temp();
    WriteAll(temp / "late.txt", "late bytes");
    c_->StopListen();
    ASSERT_TRUE(AwaitIdle(*c_));
    EXPECT_FALSE(c_->StorageRunning());
    EXPECT_TRUE(fs::exists(temp / "late.txt"));  // the worker left its folder: a file is in it

    Progress(3, "late.txt");
    EXPECT_EQ(ReadAll(root_ / "recv" / "late.txt"), "late bytes");
    EXPECT_FALSE(fs::exists(temp));  // emptied, then removed
    const int drops = LogCount(Text(9101));
    Progress(0, "again.txt");
    Progress(3, "again.txt");
    EXPECT_EQ(LogCount(Text(9101)), drops + 2);
}

}  // namespace
}  // namespace hxr::transfer::controller_test

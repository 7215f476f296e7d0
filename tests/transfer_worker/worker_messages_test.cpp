// Every thread message's work, reply, completion flag and log lines.
#include <sys/stat.h>

#include <QFileInfo>
#include <chrono>
#include <thread>

#include "worker_fixture.h"

namespace hxr::transfer::testing {
namespace {

// Posts one worker message at a time and compares the reply, the done flag, the state, the fake
// library's calls and the log. Failures are set up beforehand, with Script for a run of answers or
// SetDefault for a lasting one. Tests of a later message connect or listen first, and clear the
// recorded calls where the exact sequence matters. The last tests cover service mode, where a
// failed listen is repeated in passes until it succeeds or a stop is requested; after a stop no
// reply comes, so those checks rest on flags and counts.
TEST_F(WorkerTest, Connect_RepliesWithTheWorkerAndLogsTheTerminal) {
    Make();
    const ReplyMsg reply = Connect();
    EXPECT_EQ(reply.wparam, worker_->Id());
    EXPECT_EQ(reply.lparam, 0);
    EXPECT_TRUE(worker_->ConnectDone());
    EXPECT_FALSE(worker_->DisconnectDone());
    EXPECT_EQ(worker_->State(), kStateConnected);
    EXPECT_EQ(worker_->TerminalName(), QStringLiteral("HT-0001"));
    EXPECT_EQ(worker_->LogId(), worker_->ThreadId() % 100000);
    const QString handle = QString::number(worker_->Handle());
    EXPECT_TRUE(Logged('S', Arg(9009, {"USB1", handle})));
    EXPECT_TRUE(Logged('D', Arg(9019, {"USB1", "HT-0001", "1", "1"})));
    EXPECT_TRUE(Logged('S', Arg(9010, {"USB1"}))) << LogDump().toStdString();
    // Connect runs give the library no window: its calls return final results.
    EXPECT_EQ(lib_.CreatedParam().hwnd, 0u);
    EXPECT_EQ(lib_.CreatedParam().message, 0u);
}

TEST_F(WorkerTest, HandleCreationFails_RepliesThePreviousResultWithoutCalls) {
    lib_.SetCreateFails(true);
    Make();
    const ReplyMsg reply = Connect();
    EXPECT_EQ(reply.lparam, 0);
    EXPECT_EQ(lib_.CountOf("Connect"), 0);
    EXPECT_TRUE(Logged('S', Arg(9014, {"USB1"})));
    EXPECT_FALSE(QFileInfo::exists(worker_->TempReceiveFolder()));
}

// The connection is already up when the terminal query fails, so the worker has to undo it by
// disconnecting and closing the handle. The reply keeps the query's error, not the result of that
// cleanup.
TEST_F(WorkerTest, TerminalInfoFails_DisconnectsAndCloses) {
    lib_.Script("GetHTInfo", {HXCOMM_OTHER});
    Make();
    const ReplyMsg reply = Connect();
    EXPECT_EQ(reply.lparam, HXCOMM_OTHER);
    EXPECT_TRUE(Logged('D', WithCode(Arg(9020, {"USB1"}), HXCOMM_OTHER)));
    EXPECT_EQ(lib_.CountOf("Disconnect"), 1);
    EXPECT_EQ(lib_.CountOf("CloseHTHandle"), 1);
    EXPECT_TRUE(worker_->DisconnectDone());
}

TEST_F(WorkerTest, Disconnect_CancelsDisconnectsClosesAndReplies) {
    Make();
    Connect();
    // Read before the disconnect, which gives the handle up; the log line still names the old
    // number.
    const QString handle = QString::number(worker_->Handle());
    lib_.ClearCalls();
    const ReplyMsg reply = Do(WM_FTT_DISCONNECT, WM_FTM_DISCONNECTED);
    EXPECT_EQ(reply.lparam, 0);
    EXPECT_TRUE(worker_->DisconnectDone());
    // The whole sequence is compared, so an added or reordered library call fails here. The handle
    // is closed last, after the calls made on it.
    EXPECT_EQ(lib_.Sequence(), (std::vector<std::string>{"IsConnect", "IsConnect", "Cancel",
                                                         "Disconnect", "CloseHTHandle"}));
    EXPECT_EQ(worker_->State(), kStateNoHandle);
    EXPECT_TRUE(Logged('D', Arg(9039, {"USB1", handle})));
    EXPECT_TRUE(Logged('S', Arg(9011, {"USB1"})));
}

TEST_F(WorkerTest, DisconnectFailure_KeptAsTheResultAndLogged) {
    // With no retries the one scripted -312 is the final answer.
    params_.retry_count = 0;
    lib_.Script("Disconnect", {HXCOMM_TIMEOUT});
    Make();
    Connect();
    const ReplyMsg reply = Do(WM_FTT_DISCONNECT, WM_FTM_DISCONNECTED);
    EXPECT_EQ(reply.lparam, HXCOMM_TIMEOUT);
    EXPECT_TRUE(Logged('S', WithCode(Arg(9021, {"USB1"}), HXCOMM_TIMEOUT)));
}

TEST_F(WorkerTest, DisconnectWithTheAgentGone_ClosesWithoutHanging) {
    Make();
    Connect();
    // Set only after Connect, so the connection itself succeeds. Once the check answers -311 the
    // worker skips Disconnect but still has to release the handle; a hang would show as Do's 30
    // second bound running out.
    lib_.SetDefault("IsConnect", HXCOMM_NETDOWN);
    lib_.ClearCalls();
    Do(WM_FTT_DISCONNECT, WM_FTM_DISCONNECTED);
    EXPECT_EQ(lib_.CountOf("Disconnect"), 0);
    EXPECT_EQ(lib_.CountOf("CloseHTHandle"), 1);
}

TEST_F(WorkerTest, CloseFailure_Logs9016) {
    // For this call 0 means failure, the reverse of the result codes, where 0 is success.
    lib_.Script("CloseHTHandle", {0});
    Make();
    Connect();
    Do(WM_FTT_DISCONNECT, WM_FTM_DISCONNECTED);
    EXPECT_TRUE(LoggedCount(Arg(9016, {"USB1"})) == 1) << LogDump().toStdString();
}

TEST_F(WorkerTest, Quit_DisconnectsLeavesTheListRepliesAndEnds) {
    Make();
    Connect();
    lib_.ClearCalls();
    const ReplyMsg reply = Do(WM_FTT_QUIT, WM_FTM_THREAD_ENDED);
    EXPECT_EQ(reply.wparam, worker_->Id());
    EXPECT_EQ(lib_.Sequence(), (std::vector<std::string>{"IsConnect", "IsConnect", "Cancel",
                                                         "Disconnect", "CloseHTHandle"}));
    {
        // The worker must have left the owner's list before it posts its last reply, since the
        // entry is expected as soon as Do returns. The lock ends with this block, before the join
        // below, so a worker needing the mutex could not block the join.
        std::lock_guard g(owner_.m);
        ASSERT_EQ(owner_.removed.size(), 1u);
        EXPECT_EQ(owner_.removed[0], worker_.get());
    }
    worker_.reset();  // joins
}

TEST_F(WorkerTest, DestroyedWithoutQuit_ClosesSilently) {
    Make();
    Connect();
    const size_t replies = owner_.replies.size();
    worker_.reset();
    // Delivers whatever was posted during destruction; without it a stray reply would sit in the
    // queue and the count would match by accident.
    plat::msg::PumpPending();
    EXPECT_EQ(owner_.replies.size(), replies);
    EXPECT_EQ(lib_.CountOf("CloseHTHandle"), 1);
    std::lock_guard g(owner_.m);
    EXPECT_TRUE(owner_.removed.empty());
}

TEST_F(WorkerTest, TempReceiveFolder_PrivateNamedAndRemovedWhenEmpty) {
    Make();
    const QString folder = worker_->TempReceiveFolder();
    EXPECT_TRUE(folder.startsWith(temp_base_ + QStringLiteral("get")));
    EXPECT_TRUE(folder.endsWith(QLatin1Char('/')));
    Connect();
    struct stat st {};
    // The name is known after Make, but the folder is only checked once Connect has run. The mask
    // strips the file type bits, leaving 0700: access for the owning user alone.
    ASSERT_EQ(::stat(folder.toUtf8().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(QString::fromUtf8(lib_.CreatedParam().recv_folder), folder);
    Do(WM_FTT_DISCONNECT, WM_FTM_DISCONNECTED);
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(WorkerTest, TempReceiveFolder_ATakenNameIsNeverShared) {
    Make();
    const QString taken = worker_->TempReceiveFolder();
    ASSERT_TRUE(QDir().mkpath(taken));
    QFile marker(taken + QStringLiteral("other.txt"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    Connect();
    // Has to be read again, because the worker changes its folder name when the first one is
    // taken. The other folder and its file must survive.
    const QString used = worker_->TempReceiveFolder();
    EXPECT_NE(used, taken);
    EXPECT_EQ(QString::fromUtf8(lib_.CreatedParam().recv_folder), used);
    EXPECT_TRUE(QFileInfo::exists(taken + QStringLiteral("other.txt")));
}

TEST_F(WorkerTest, TempReceiveFolders_DistinctAcrossWorkers) {
    std::vector<std::unique_ptr<CFileTransThread>> workers;
    std::vector<QString> names;
    for (int i = 0; i < 5; ++i) {
        workers.push_back(std::make_unique<CFileTransThread>(&owner_, lib_, sleeper_.Get()));
        ASSERT_TRUE(workers.back()->Start());
        workers.back()->SetParams(params_, dest_, {}, temp_base_);
        names.push_back(workers.back()->TempReceiveFolder());
    }
    // std::unique only detects neighbouring duplicates, so the names are sorted first; getting
    // end() back means that no two were equal.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
}

TEST_F(WorkerTest, Listen_StartsReadsTheTerminalAndReplies) {
    params_.notify_window = owner_.OwnerWindow();
    // The number 2327 and the window must reach the library unchanged, whereas a connect run
    // passes 0 for both.
    dest_.notify_message = 2324 + 3;
    Make();
    const ReplyMsg reply = Do(WM_FTT_LISTEN, WM_FTM_LISTEN_ENDED);
    EXPECT_EQ(reply.lparam, 0);
    EXPECT_TRUE(worker_->ListenDone());
    EXPECT_EQ(worker_->State(), kStateListening);
    EXPECT_FALSE(worker_->ListenFailed());
    EXPECT_EQ(lib_.CreatedParam().hwnd, owner_.OwnerWindow());
    EXPECT_EQ(lib_.CreatedParam().message, 2327u);
    EXPECT_TRUE(Logged('S', Arg(9024, {"USB1"})));
    EXPECT_TRUE(Logged('D', Arg(9019, {"USB1", "HT-0001", "1", "1"})));
}

struct ListenFailRow {
    int type;
    int text;
};

// The error is a lasting default, so the retry fails as well: a retry count of 1 gives two Listen
// calls. Only the passive cradle type logs 9804; the other two rows log 9025.
class ListenFailTest : public WorkerTest, public ::testing::WithParamInterface<ListenFailRow> {};

TEST_P(ListenFailTest, LogsClosesAndMarksFailed) {
    params_.retry_count = 1;
    dest_.ht.cradle_type = static_cast<uint16_t>(GetParam().type);
    dest_.name = QStringLiteral("10.0.0.7");
    lib_.SetDefault("Listen", HXCOMM_INUSE);
    Make();
    const ReplyMsg reply = Do(WM_FTT_LISTEN, WM_FTM_LISTEN_ENDED);
    EXPECT_EQ(reply.lparam, HXCOMM_INUSE);
    EXPECT_EQ(lib_.CountOf("Listen"), 2);
    EXPECT_TRUE(worker_->ListenFailed());
    EXPECT_EQ(worker_->Handle(), 0u);
    EXPECT_TRUE(Logged('S', WithCode(Arg(GetParam().text, {"10.0.0.7"}), HXCOMM_INUSE)))
        << LogDump().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, ListenFailTest,
                         ::testing::Values(ListenFailRow{kCradleUsb, 9025},
                                           ListenFailRow{kCradleWireless, 9025},
                                           ListenFailRow{kCradleWirelessPassive, 9804}));

TEST_F(WorkerTest, PassiveListen_Logs9120) {
    dest_.ht.cradle_type = kCradleWireless;
    dest_.name = QStringLiteral("10.0.0.7");
    Make();
    // Called between Make and the post, so the handle is created with the passive type although
    // the destination says plain wireless. Success is then logged as 9120 instead of 9024.
    worker_->UsePassiveListen();
    Do(WM_FTT_LISTEN, WM_FTM_LISTEN_ENDED);
    EXPECT_EQ(lib_.CreatedWith().cradle_type, kCradleWirelessPassive);
    EXPECT_TRUE(Logged('S', Arg(9120, {"10.0.0.7"})));
}

// Same cleanup as for a failed terminal query after Connect, with StopListening in place of
// Disconnect.
TEST_F(WorkerTest, ListenTerminalInfoFails_StopsAndCloses) {
    lib_.Script("GetHTInfo", {HXCOMM_OTHER});
    Make();
    const ReplyMsg reply = Do(WM_FTT_LISTEN, WM_FTM_LISTEN_ENDED);
    EXPECT_EQ(reply.lparam, HXCOMM_OTHER);
    EXPECT_EQ(lib_.CountOf("StopListening"), 1);
    EXPECT_EQ(lib_.CountOf("CloseHTHandle"), 1);
    EXPECT_TRUE(worker_->ListenFailed());
}

TEST_F(WorkerTest, StopListen_StopsClosesAndReplies) {
    Make();
    Do(WM_FTT_LISTEN, WM_FTM_LISTEN_ENDED);
    const QString handle = QString::number(worker_->Handle());
    const ReplyMsg reply = Do(WM_FTT_STOP_LISTEN, WM_FTM_LISTEN_STOPPED);
    EXPECT_EQ(reply.lparam, 0);
    EXPECT_TRUE(worker_->StopListenDone());
    EXPECT_EQ(worker_->State(), kStateNoHandle);
    EXPECT_TRUE(Logged('D', Arg(9037, {"USB1", handle})));
    EXPECT_TRUE(Logged('S', Arg(9026, {"USB1"})));
}

// The reply keeps the error of StopListening even with the fixture's retry count of 3.
TEST_F(WorkerTest, StopListenFailure_KeptAndLogged) {
    lib_.Script("StopListening", {HXCOMM_OTHER});
    Make();
    Do(WM_FTT_LISTEN, WM_FTM_LISTEN_ENDED);
    const ReplyMsg reply = Do(WM_FTT_STOP_LISTEN, WM_FTM_LISTEN_STOPPED);
    EXPECT_EQ(reply.lparam, HXCOMM_OTHER);
    EXPECT_TRUE(Logged('S', WithCode(Arg(9027, {"USB1"}), HXCOMM_OTHER)));
}

TEST_F(WorkerTest, ServiceModeListen_RetriesEveryTwentySecondsUntilStopped) {
    params_.service_mode = true;
    params_.retry_count = 2;
    lib_.SetDefault("Listen", HXCOMM_NOTFOUND);
    int pauses = 0;
    sleeper_.SetHook([&](int ms) {
        // Stop during the second pass's pauses (the fifth of them).
        if (ms == 1000 && ++pauses == 25) worker_->RequestStop();
    });
    Make();
    // Posted directly, because Do would wait for a reply that never comes after a stop.
    ASSERT_TRUE(worker_->Post(WM_FTT_LISTEN));
    ASSERT_TRUE(worker_->WaitLoopFinished(30000));
    // The flag follows the loop's end at once; nothing is posted that would wake a pump.
    for (int i = 0; i < 3000 && !worker_->ListenDone(); ++i) {
        // Up to 3000 rounds of 10 ms, so at most about 30 seconds of waiting.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(worker_->ListenDone());
    // First pass with its retries, second pass without, then the stop.
    EXPECT_EQ(lib_.CountOf("Listen"), 3 + 1);
    // Each pass creates a handle of its own, hence two for two passes.
    EXPECT_EQ(lib_.CountOf("CreateHTHandle"), 2);
    // Exactly 25 shows that the worker takes no further pause once the stop is requested.
    EXPECT_EQ(pauses, 25);
    plat::msg::PumpPending();
    EXPECT_EQ(owner_.Last(WM_FTM_LISTEN_ENDED).message, 0u);  // no reply after a stop
}

TEST_F(WorkerTest, ServiceModeListen_EndsWhenListening) {
    params_.service_mode = true;
    // With the retry count of 3 the first pass uses up all four failures; the fifth call, the only
    // one of the second pass, succeeds. Unlike after a stop, the reply is posted.
    lib_.Script("Listen", {HXCOMM_NOTFOUND, HXCOMM_NOTFOUND, HXCOMM_NOTFOUND, HXCOMM_NOTFOUND});
    Make();
    const ReplyMsg reply = Do(WM_FTT_LISTEN, WM_FTM_LISTEN_ENDED);
    EXPECT_EQ(reply.lparam, 0);
    EXPECT_EQ(lib_.CountOf("Listen"), 5);
    EXPECT_EQ(worker_->State(), kStateListening);
    EXPECT_TRUE(worker_->WaitLoopFinished(30000));
}

}  // namespace
}  // namespace hxr::transfer::testing

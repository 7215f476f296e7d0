// The retry rule of the worker's library calls and the time-outs it passes.
#include "worker_fixture.h"

namespace hxr::transfer::testing {
namespace {

// Scripts error codes into the worker's library calls and counts what follows. Connect is repeated
// for -306, -308, -312, -315 and -318, ends as refused for -313 and -314, and simply fails for
// -309 and -311. PutFile in a command list treats -311 and -317 differently: the worker
// disconnects, connects again and repeats the command. A further table checks the time-outs passed
// to these calls, and the recorded sleeps show the random wait before each connect attempt.
struct ConnectRetryRow {
    const char* what;
    int retry_count;
    std::vector<int> results;  // Connect's answers in order (then 0)
    int calls;
    int reply;
    bool refused;
};

class ConnectRetryTest : public WorkerTest,
                         public ::testing::WithParamInterface<ConnectRetryRow> {};

TEST_P(ConnectRetryTest, CallsAndResult) {
    const ConnectRetryRow& row = GetParam();
    params_.retry_count = row.retry_count;
    lib_.Script("Connect", row.results);
    Make();
    const ReplyMsg reply = Connect();
    EXPECT_EQ(lib_.CountOf("Connect"), row.calls);
    EXPECT_EQ(reply.lparam, row.reply);
    EXPECT_EQ(worker_->Refused(), row.refused);
    // A random wait of at most 500 ms before every attempt.
    const std::vector<int> waits = sleeper_.Waits();
    // One wait per call, so the first attempt is delayed too, not only the repeats.
    EXPECT_EQ(static_cast<int>(waits.size()), row.calls);
    for (int ms : waits) {
        EXPECT_GE(ms, 0);
        EXPECT_LE(ms, 500);
    }
}

// Holds 12 failures, one more than the 11 calls that the clamped maximum allows. Without the
// clamp, retry 15 would go on to a 13th call, which answers 0, and both the count and the reply
// would differ.
const std::vector<int> k15(12, HXCOMM_NOTFOUND);

// Calls are the retry count, limited to 0 to 10, plus one: 15 becomes 10 and gives 11 calls, -2
// becomes 0 and gives one. A success ends the loop early, as in the row with two failures and
// three calls.
INSTANTIATE_TEST_SUITE_P(
    Table, ConnectRetryTest,
    ::testing::Values(
        ConnectRetryRow{"retry 0: one call", 0, {HXCOMM_NOTFOUND}, 1, HXCOMM_NOTFOUND, false},
        ConnectRetryRow{"retry 3, persistent -315", 3, k15, 4, HXCOMM_NOTFOUND, false},
        ConnectRetryRow{"-318 -312 then success", 3, {HXCOMM_INUSE, HXCOMM_TIMEOUT}, 3, 0, false},
        ConnectRetryRow{"-308 -306 retried",
                        3,
                        {HXCOMM_INCOMPLETE, HXCOMM_OTHER, HXCOMM_OTHER, HXCOMM_OTHER},
                        4,
                        HXCOMM_OTHER,
                        false},
        ConnectRetryRow{"-314 refused at once", 3, {HXCOMM_REFUSED}, 1, HXCOMM_REFUSED, true},
        ConnectRetryRow{"-313 refused at once", 3, {HXCOMM_CANCELED}, 1, HXCOMM_CANCELED, true},
        ConnectRetryRow{
            "-309 not retried", 3, {HXCOMM_FILENOTFOUND}, 1, HXCOMM_FILENOTFOUND, false},
        ConnectRetryRow{
            "-311 not retried outside a list", 3, {HXCOMM_NETDOWN}, 1, HXCOMM_NETDOWN, false},
        ConnectRetryRow{"retry 15 clamped to 10", 15, k15, 11, HXCOMM_NOTFOUND, false},
        ConnectRetryRow{"retry -2 clamped to 0", -2, k15, 1, HXCOMM_NOTFOUND, false}));

TEST_F(WorkerTest, ConnectFailure_LogsClosesAndMarksDisconnected) {
    params_.retry_count = 0;
    lib_.Script("Connect", {HXCOMM_TIMEOUT});
    Make();
    Connect();
    // The flag says that the attempt is over, not that it succeeded. A failed connect also sets
    // the disconnect flag and closes the handle, so nobody has to post a disconnect afterwards.
    EXPECT_TRUE(worker_->ConnectDone());
    EXPECT_TRUE(worker_->DisconnectDone());
    EXPECT_EQ(worker_->Handle(), 0u);
    EXPECT_EQ(lib_.CountOf("CloseHTHandle"), 1);
    EXPECT_TRUE(Logged('S', WithCode(Arg(9015, {"USB1"}), HXCOMM_TIMEOUT)))
        << LogDump().toStdString();
}

TEST_F(WorkerTest, Cancel_EndsARunningRetryLoop) {
    lib_.SetDefault("Connect", HXCOMM_NOTFOUND);
    // Cancels from inside the first Connect call. Its -315 would otherwise be retried three times;
    // the cancel stops that and marks the worker as refused, as -313 does.
    lib_.OnCall("Connect", [this](const LibCall&) { worker_->Cancel(); });
    Make();
    Connect();
    EXPECT_EQ(lib_.CountOf("Connect"), 1);
    EXPECT_EQ(lib_.CountOf("Cancel"), 1);
    EXPECT_TRUE(worker_->Refused());
}

// Both inputs are limited to 1 to 50. The reconnect uses five times the limited operation
// time-out, again capped at 50.
struct TimeoutRow {
    int search_timeout;
    int comm_timeout;
    int connect;    // Connect's time-out
    int put;        // PutFile's time-out
    int reconnect;  // the reconnect's Connect
};

class TimeoutClampTest : public WorkerTest, public ::testing::WithParamInterface<TimeoutRow> {};

TEST_P(TimeoutClampTest, EveryTimeoutWithinTheLibrarysRange) {
    const TimeoutRow& row = GetParam();
    params_.connect_timeout = row.search_timeout;
    params_.operation_timeout = row.comm_timeout;
    params_.retry_count = 1;
    // One -311 forces the reconnect, which supplies the second Connect and the Disconnect examined
    // below.
    lib_.Script("PutFile", {HXCOMM_NETDOWN});
    Make({Cmd(kCmdSend, "\\a.txt", "a.txt")});
    Connect();
    Execute();
    const auto connects = lib_.CallsOf("Connect");
    // Fatal, because the elements are indexed right after; the same holds for the two size checks
    // below.
    ASSERT_EQ(connects.size(), 2u);
    EXPECT_EQ(connects[0].timeout, row.connect);
    EXPECT_EQ(connects[1].timeout, row.reconnect);
    const auto puts = lib_.CallsOf("PutFile");
    ASSERT_EQ(puts.size(), 2u);
    EXPECT_EQ(puts[0].timeout, row.put);
    ASSERT_EQ(lib_.CountOf("Disconnect"), 1);
    // The disconnect within a reconnect uses the operation time-out, like PutFile.
    EXPECT_EQ(lib_.CallsOf("Disconnect")[0].timeout, row.put);
}

// An operation time-out of 2 reconnects with 10, and 11 would give 55 and is capped at 50. The row
// with 0 shows the order: 0 is first raised to 1, then multiplied to 5. In the last row -4 becomes
// 1 and 99 becomes 50.
INSTANTIATE_TEST_SUITE_P(Table, TimeoutClampTest,
                         ::testing::Values(TimeoutRow{30, 10, 30, 10, 50},
                                           TimeoutRow{60, 11, 50, 11, 50},
                                           TimeoutRow{0, 0, 1, 1, 5}, TimeoutRow{5, 2, 5, 2, 10},
                                           TimeoutRow{-4, 99, 1, 50, 50}));

struct CommandRetryRow {
    const char* what;
    int retry_count;
    std::vector<int> results;           // PutFile's answers
    std::vector<std::string> sequence;  // library calls of the list
    int reply;
};

class CommandRetryTest : public WorkerTest,
                         public ::testing::WithParamInterface<CommandRetryRow> {};

TEST_P(CommandRetryTest, ReconnectThenRepeat) {
    const CommandRetryRow& row = GetParam();
    params_.retry_count = row.retry_count;
    lib_.Script("PutFile", row.results);
    Make({Cmd(kCmdSend, "\\a.txt", "a.txt")});
    Connect();
    // Drops the calls of the first connect, so a Connect in the sequence can only come from a
    // reconnect.
    lib_.ClearCalls();
    const ReplyMsg reply = Execute();
    EXPECT_EQ(lib_.Sequence(), row.sequence);
    EXPECT_EQ(reply.lparam, row.reply);
}

// The retry count limits the PutFile calls, and a reconnect happens only if a repeat is still
// allowed. With retry 1 and a lasting -311 there are two PutFile calls and one reconnect between
// them; with retry 0 there is no reconnect at all. A -312 repeats on the same connection.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandRetryTest,
    ::testing::Values(
        CommandRetryRow{"-311 reconnects and repeats",
                        3,
                        {HXCOMM_NETDOWN},
                        {"PutFile", "Disconnect", "Connect", "PutFile"},
                        0},
        CommandRetryRow{"-317 reconnects and repeats",
                        3,
                        {HXCOMM_NOTCONNECT},
                        {"PutFile", "Disconnect", "Connect", "PutFile"},
                        0},
        CommandRetryRow{"retry 0: no reconnect", 0, {HXCOMM_NETDOWN}, {"PutFile"}, HXCOMM_NETDOWN},
        CommandRetryRow{"persistent -311 within retry + 1 calls",
                        1,
                        {HXCOMM_NETDOWN, HXCOMM_NETDOWN},
                        {"PutFile", "Disconnect", "Connect", "PutFile"},
                        HXCOMM_NETDOWN},
        CommandRetryRow{"-312 retried without reconnect",
                        3,
                        {HXCOMM_TIMEOUT, HXCOMM_TIMEOUT},
                        {"PutFile", "PutFile", "PutFile"},
                        0},
        CommandRetryRow{"-314 aborts", 3, {HXCOMM_REFUSED}, {"PutFile"}, HXCOMM_REFUSED},
        CommandRetryRow{
            "-305 not retried", 3, {HXCOMM_NOTOVERWRITE}, {"PutFile"}, HXCOMM_NOTOVERWRITE}));

TEST_F(WorkerTest, Reconnect_Logs9114WithTheAddressForLan) {
    dest_.name = QStringLiteral("LAN1");
    dest_.ht.cradle_type = kCradleLan;
    // Has to be filled in before Make, which passes the destination on. For this cradle type the
    // reconnect line takes the address as its second argument, after the name.
    std::strcpy(dest_.ht.ip_address, "127.0.0.9");
    lib_.Script("PutFile", {HXCOMM_NETDOWN});
    Make({Cmd(kCmdSend, "\\a.txt", "a.txt")});
    Connect();
    Execute();
    EXPECT_TRUE(Logged('D', Arg(9114, {"LAN1", "127.0.0.9"}))) << LogDump().toStdString();
}

}  // namespace
}  // namespace hxr::transfer::testing

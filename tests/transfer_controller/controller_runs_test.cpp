// Runs of the controller over the fake library: who gets which notification id, the replies in
// order with their hooks and state values, failures turned into boxes, winding down, and the
// connection watch.
#include <gtest/gtest.h>

#include "transfer/core/comm_log.h"
#include "transfer/core/texts.h"
#include "transfer_controller/controller_fixture.h"

namespace hxr::transfer::controller_test {
namespace {

// Drives whole runs and checks what the controller makes of the library's results: the handles
// created, the hooks and states that follow, the boxes shown and the end of the run. A test
// scripts the ports that should fail, sets destinations and parameters, starts the run and pumps
// the queue until the awaited hook, state or idle condition is reached. Workers of different
// destinations run side by side, so checks across them count or sort instead of relying on who
// came first. Runs that do not end by themselves are stopped or cancelled, then awaited.
class ControllerRunTest : public ControllerTest {};

TEST_F(ControllerRunTest, NoSelectedDestinationStartsNothingAndReportsIdle) {
    auto c = MakeController();
    // Neither 0 nor -1 counts as selected.
    c->destinations() = {Dest(1, 0), Dest(2, -1)};
    c->StartConnect();
    c->StartListen();
    EXPECT_FALSE(c->HasWorkers());
    // Each of the two starts posts one 0 at once, so nothing has to be pumped here.
    EXPECT_EQ(view_.posts, (std::vector<int>{0, 0}));
    EXPECT_EQ(library_.Calls("CreateHTHandle"), 0);
}

TEST_F(ControllerRunTest, ListenIdsCountOverEveryDestinationAndNameTheWindow) {
    auto c = MakeController();
    c->destinations() = {Dest(1, 1), Dest(2, 0), Dest(3, 1)};
    c->StartListen();
    ASSERT_TRUE(PumpUntil([&] { return c->events.size() == 2; }));
    EXPECT_EQ(c->events, (std::vector<std::string>{"listen-ended:0", "listen-ended:0"}));
    std::vector<uint32_t> ids;
    for (const CreatedHandle& h : library_.Created()) {
        EXPECT_EQ(h.hwnd, c->Window());
        ids.push_back(h.message);
    }
    // The workers create their handles from their own threads, so the order of creation is not
    // fixed.
    std::sort(ids.begin(), ids.end());
    // An id is 2324 plus the position in the full list: position 0 gives 2324 and position 2 gives
    // 2326. The unselected destination in between still uses up 2325.
    EXPECT_EQ(ids, (std::vector<uint32_t>{2324, 2326}));
    EXPECT_EQ(c->destinations()[0].notify_message, 2324);
    EXPECT_EQ(c->destinations()[2].notify_message, 2326);
    EXPECT_EQ(view_.posts.back(), kCommValueListening);

    c->StopListen();
    ASSERT_TRUE(AwaitIdle(*c));
    EXPECT_EQ(library_.OpenHandles(), 0);
    EXPECT_EQ(c->states.back(), kCommValueIdle);
    // The end is reported once for the run, not once for each of the two workers.
    EXPECT_EQ(c->runs_ended, 1);
}

TEST_F(ControllerRunTest, ConnectRunsGiveTheLibraryNoWindow) {
    auto c = MakeController();
    c->destinations() = {Dest(1, 1)};
    c->StartConnect();
    ASSERT_TRUE(PumpUntil([&] { return c->CommState() == kCommValueConnected; }));
    ASSERT_EQ(library_.Created().size(), 1u);
    // In a listen run this field holds the controller's window.
    EXPECT_EQ(library_.Created()[0].hwnd, 0u);
    c->CancelAll();
    ASSERT_TRUE(AwaitIdle(*c));
}

TEST_F(ControllerRunTest, AutomaticRunRepliesInOrderAndEndsItself) {
    auto c = MakeController();
    c->destinations() = {Dest(1, 1)};
    CFileCmd check;
    check.kind = kCmdCheck;
    c->command_list().commands = {check};
    // Makes the run disconnect after its commands, so the test needs no CancelAll before it waits
    // for idle.
    c->command_list().auto_execute = 1;
    c->StartConnect();
    ASSERT_TRUE(AwaitIdle(*c));
    // With a single worker the whole sequence is fixed and can be compared exactly.
    EXPECT_EQ(c->events, (std::vector<std::string>{"connected:0", "executed:0", "disconnected:0",
                                                   "thread-ended:0", "run-ended"}));
    // The worker may have connected before the start reported its state.
    EXPECT_TRUE(c->states.front() == kCommValueHandle || c->states.front() == kCommValueConnected);
    EXPECT_EQ(c->states.back(), kCommValueIdle);
    EXPECT_EQ(library_.Calls("IsConnect") >= 1, true);
    EXPECT_EQ(library_.OpenHandles(), 0);
}

struct ConnectFailureRow {
    const char* what;
    std::vector<int> port1, port2;  // connect results (the last repeats)
    bool service_mode;
    QStringList boxes;
    // True when no destination connects: nothing is left to cancel, and the run has to reach idle
    // alone.
    bool ends_by_itself;
};

TEST_F(ControllerRunTest, FailedConnectsShowTheirTextOnceAndTheOthersRunOn) {
    // Result -315 belongs to text 9302, -318 to 9301 and -312 to 9305. A port scripted with 0
    // connects and keeps the run alive, and in service mode the same -315 shows no box.
    const ConnectFailureRow rows[] = {
        {"one refused", {-315}, {0}, false, {Text(9302)}, false},
        {"one refused, service mode", {-315}, {0}, true, {}, false},
        {"both fail", {-318}, {-312}, false, {Text(9301), Text(9305)}, true},
    };
    for (const ConnectFailureRow& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row has its own library, so scripts and open handles do not carry over. It is
        // declared before the controller and therefore outlives it.
        FakeLibrary library;
        library.ScriptConnect(1, row.port1);
        library.ScriptConnect(2, row.port2);
        ScopedServiceMode mode(row.service_mode);
        ScriptedBoxes boxes;
        for (const QString& b : row.boxes) boxes.Expect(b);
        RecordingController c(&view_, library, [](int) {});
        c.params().temp_folder = Q(root_ / "temp");
        // One attempt is enough, as the fake repeats its last result and a retry would only fail
        // the same way.
        c.params().retry_count = 0;
        c.destinations() = {Dest(1, 1), Dest(2, 1)};
        c.StartConnect();
        ASSERT_TRUE(PumpUntil([&] {
            // Counts successes and failures alike, "connected:0" as well as "connected:-315". The
            // match must start at position 0, or "disconnected:0" would count too.
            return std::count_if(c.events.begin(), c.events.end(), [](const std::string& e) {
                       return e.rfind("connected:", 0) == 0;
                   }) == 2;
        }));
        if (row.ends_by_itself) {
            ASSERT_TRUE(AwaitIdle(c));
        } else {
            // One connected destination is enough for this state, even though the other was
            // refused.
            EXPECT_EQ(c.CommState(), kCommValueConnected);
            c.CancelAll();
            ASSERT_TRUE(AwaitIdle(c));
        }
        // The boxes may come in either order when both fail.
        QStringList shown = boxes.shown();
        QStringList expected = row.boxes;
        shown.sort();
        expected.sort();
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(library.OpenHandles(), 0);
    }
}

TEST_F(ControllerRunTest, ListenRunWhereNobodyListensIsWoundDown) {
    ScriptedBoxes boxes;
    // Both workers fail with -318 but only one box is expected, so a second box with the same text
    // would fail the test.
    boxes.Expect(Text(9301));
    library_.ScriptListen(1, {-318});
    library_.ScriptListen(2, {-318});
    auto c = MakeController();
    c->params().retry_count = 0;
    c->destinations() = {Dest(1, 1), Dest(2, 1)};
    c->StartListen();
    ASSERT_TRUE(AwaitIdle(*c));
    EXPECT_EQ(c->runs_ended, 1);
    EXPECT_EQ(c->states.back(), kCommValueIdle);
}

TEST_F(ControllerRunTest, ListenRunKeepsTheWorkersThatListen) {
    ScriptedBoxes boxes;
    boxes.Expect(Text(9302));
    // Port 2 has no script, so its listen succeeds.
    library_.ScriptListen(1, {-315});
    auto c = MakeController();
    c->params().retry_count = 0;
    c->destinations() = {Dest(1, 1), Dest(2, 1)};
    c->StartListen();
    // The worker that could not listen leaves; the other listens on.
    ASSERT_TRUE(PumpUntil(
        [&] { return std::count(c->events.begin(), c->events.end(), "thread-ended:-315") == 1; }));
    // The wait above is for thread-ended, not for the failed listen reply, so the count is read
    // after that worker has left.
    EXPECT_EQ(c->WorkerCount(), 1);
    EXPECT_EQ(c->CommState(), kCommValueListening);
    EXPECT_EQ(view_.posts.back(), kCommValueListening);
    EXPECT_EQ(c->runs_ended, 0);
    c->StopListen();
    ASSERT_TRUE(AwaitIdle(*c));
    EXPECT_EQ(library_.OpenHandles(), 0);
}

struct WatchRow {
    const char* what;
    bool first_connected, second_connected;
    bool lost;  // 9088, box 7028, run cancelled
};

TEST_F(ControllerRunTest, ConnectionWatchCancelsOnlyWhenNobodyIsConnected) {
    const WatchRow rows[] = {
        {"one of two still connected", true, false, false},
        {"both connected", true, true, false},
        {"none connected", false, false, true},
    };
    for (const WatchRow& row : rows) {
        SCOPED_TRACE(row.what);
        FakeLibrary library;
        ScriptedBoxes boxes;
        if (row.lost) boxes.Expect(Text(7028));
        RecordingController c(&view_, library, [](int) {});
        c.params().temp_folder = Q(root_ / "temp");
        c.destinations() = {Dest(1, 1), Dest(2, 1)};
        c.StartConnect();
        ASSERT_TRUE(PumpUntil([&] { return c.events.size() == 2; }));
        c.StartConnectionWatch();
        // The flags are set only after both connects were reported: a successful Connect in the
        // fake sets its port's flag to true and would overwrite an earlier false.
        library.SetConnected(1, row.first_connected);
        library.SetConnected(2, row.second_connected);
        // All rows write to the same log, so the check compares with the count before the timer
        // message.
        const int lines = LogCount(Text(9088));
        // The expiry itself, delivered now instead of after ten seconds.
        c.WindowProc(c.Window(), plat::msg::WM_TIMER, kWatchTimerId, 0);
        // WindowProc was called directly on this thread, so the line is expected without pumping.
        EXPECT_EQ(LogCount(Text(9088)), lines + (row.lost ? 1 : 0));
        if (row.lost) {
            ASSERT_TRUE(AwaitIdle(c));
        } else {
            // Both workers stay, also in the row where one port has lost its connection.
            EXPECT_EQ(c.WorkerCount(), 2);
            c.CancelAll();
            ASSERT_TRUE(AwaitIdle(c));
        }
    }
}

}  // namespace
}  // namespace hxr::transfer::controller_test

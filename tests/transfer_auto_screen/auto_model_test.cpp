// The automatic screen's rules on the real view and controllers: the state look, the listener
// rule after Save and Delete, Delete's reset, Top's questions, the test-mode repeat, the end of
// a run reaching the remote side once, and the scheduler starting or skipping a due setting.
#include <gtest/gtest.h>

#include "transfer/core/message_box_service.h"
#include "transfer_auto_screen/auto_fixture.h"

namespace hxr::transfer::auto_test {
namespace {

using view_test::BlockingLibrary;
using view_test::LoopbackDestination;
using view_test::ServeFor;

// A closed port on 127.0.0.1: the stand-in library never dials it anyway.
constexpr int kNowhere = 9;

// States sent one after another and the look they must leave behind. Some rows send two or three,
// because the picture can depend on what came before.
struct StateRow {
    std::vector<int> states;
    int art;
    bool connect_shown;
};

class AutoStateTest : public AutoViewTest, public ::testing::WithParamInterface<StateRow> {};

TEST_P(AutoStateTest, StatesPickPictureAndButton) {
    StartAuto(nullptr);
    // Sent to the view, not to one screen, and the loop below expects both automatic screens to
    // follow.
    for (int state : GetParam().states) view_->OnCommState(state);
    for (int index : {0, 1}) {
        EXPECT_EQ(model(index).StateArt(), GetParam().art);
        EXPECT_EQ(model(index).ConnectShown(), GetParam().connect_shown);
        EXPECT_EQ(model(index).CutShown(), !GetParam().connect_shown);
        // The last state is kept even when the picture does not follow it: after 2 and then 0x41
        // the picture is still 173 but the last state is 0x41.
        EXPECT_EQ(model(index).LastState(), GetParam().states.back());
    }
}

// 0 brings back picture 170 and the connect button. 0x41 gives 174, alone or after 1, but does not
// replace the 173 that state 2 has set. The other codes in the table show 171, and the cut button
// stays until 0 comes.
INSTANTIATE_TEST_SUITE_P(
    Table, AutoStateTest,
    ::testing::Values(StateRow{{0}, 170, true}, StateRow{{1}, 172, false},
                      StateRow{{2}, 173, false}, StateRow{{0x11}, 171, false},
                      StateRow{{0x21}, 171, false}, StateRow{{0x101}, 171, false},
                      StateRow{{0x201}, 171, false}, StateRow{{1011}, 171, false},
                      StateRow{{300}, 171, false}, StateRow{{515}, 171, false},
                      StateRow{{0x41}, 174, false}, StateRow{{1, 0x41}, 174, false},
                      StateRow{{2, 0x41}, 173, false}, StateRow{{1, 257, 0}, 170, true}));

// One stored setting, what is done with it, and the calls the remote side must receive, in order.
// An empty list means that no call at all is allowed.
struct RuleRow {
    int index;
    int remote_start;  // stored before the screen loads
    bool remove;       // Delete (7021 Yes) instead of Save
    QStringList calls;
};

class AutoRuleTest : public AutoViewTest, public ::testing::WithParamInterface<RuleRow> {};

TEST_P(AutoRuleTest, SaveAndDeleteApplyTheListenerRule) {
    const RuleRow row = GetParam();
    StartAuto(nullptr, [&](CParamData& d) {
        CAutoCommParam& a = d.auto_comm[static_cast<size_t>(row.index)];
        a.destinations = {LoopbackDestination(kNowhere)};
        a.remote_start = row.remote_start;
        a.listen_port = 23456;
    });
    CAutoCommModel& m = model(row.index);
    m.LoadSetting();
    // Starting the view and loading the setting may have made listener calls of their own. Only
    // those made by Save or Delete are to be compared.
    remote_.listener_calls.clear();
    if (row.remove) {
        boxes_.Expect(kIdYes, Text(7021));
        m.OnDeleteButton();
    } else {
        // Gives Save something to clear, so the check of the flag at the end means something.
        doc_->SetModified(true);
        m.OnSaveButton();
    }
    EXPECT_EQ(remote_.listener_calls, row.calls);
    EXPECT_FALSE(doc_->IsModified());
}

// Save opens the listener only when remote start is stored as 1 and otherwise makes no call.
// Delete closes it in both cases, even with remote start at 0. The last number of a call is the
// index of the setting.
INSTANTIATE_TEST_SUITE_P(Table, AutoRuleTest,
                         ::testing::Values(RuleRow{0, 1, false, {"open 1 0"}},
                                           RuleRow{1, 1, false, {"open 1 1"}},
                                           RuleRow{0, 0, false, {}},
                                           RuleRow{0, 1, true, {"close 1 0"}},
                                           RuleRow{1, 0, true, {"close 1 1"}}));

TEST_F(AutoViewTest, DeleteAsksAndResetsTheSetting) {
    StartAuto(nullptr, [](CParamData& d) {
        CAutoCommParam& a = d.auto_comm[1];
        a.destinations = {LoopbackDestination(kNowhere)};
        a.retry_count = 7;
        CFileCmd cmd;
        cmd.kind = kCmdSend;
        cmd.local_file_name = QStringLiteral("a.txt");
        cmd.remote_file_name = QStringLiteral("\\a.txt");
        a.commands = {cmd};
    });
    CAutoCommModel& m = model(1);
    // With No the one command has to survive; the second round answers Yes to the same question.
    boxes_.Expect(kIdNo, Text(7021));
    m.OnDeleteButton();
    EXPECT_EQ(doc_->data().auto_comm[1].commands.size(), 1u);

    boxes_.Expect(kIdYes, Text(7021));
    m.OnDeleteButton();
    CParamData reread;
    // Read straight from the file without a Save in the test, so Delete has to write the reset
    // setting itself.
    reread.LoadAll(doc_->path(), ParamLoadOptions{});
    for (const CAutoCommParam* a : {&doc_->data().auto_comm[1], &reread.auto_comm[1]}) {
        EXPECT_TRUE(a->commands.empty());
        EXPECT_EQ(a->retry_count, CAutoCommParam().retry_count);
        // The reset leaves one destination that is not selected, not an empty list.
        ASSERT_EQ(a->destinations.size(), 1u);
        EXPECT_EQ(a->destinations[0].selected, 0);
    }
    EXPECT_FALSE(doc_->IsModified());
    EXPECT_EQ(m.CurrentTab(), CAutoCommModel::kScheduleTab);
}

TEST_F(AutoViewTest, ATransferNoticeReachesTheScreen) {
    StartAuto(nullptr);
    QStringList got;
    QObject::connect(&model(1), &CAutoCommModel::notice, &model(1),
                     [&](const QString& text) { got.append(text); });
    // Posted from any thread; the screen hears of it on the window thread.
    model(1).controller().PostNotice(QStringLiteral("stored under another name"));
    // The notice is posted, not delivered within the call, so events have to be served until it
    // arrives or ten seconds have passed.
    ASSERT_TRUE(ServeFor([&] { return !got.isEmpty(); }, 10000));
    EXPECT_EQ(got, QStringList{QStringLiteral("stored under another name")});
}

struct TopRow {
    int answer;  // to 7001
    bool leaves;
};

class AutoTopTest : public AutoViewTest, public ::testing::WithParamInterface<TopRow> {};

// Top asks two questions in turn: 7000 whether to cut the run, then 7001 whether to save. Only
// Cancel at the second one keeps the user on the screen.
TEST_P(AutoTopTest, TopWhileRunningAsksToCutThenToSave) {
    BlockingLibrary library;
    StartAuto(&library,
              [](CParamData& d) { d.auto_comm[0].destinations = {LoopbackDestination(kNowhere)}; });
    view_->ShowScreen(kScreenAuto1);
    CAutoCommModel& m = model(0);
    m.OnConnectButton();
    // Waits until the worker really hangs in its connect, so that Top is pressed in the middle of
    // a run.
    ASSERT_TRUE(ServeFor([&] { return library.BlockedConnects() == 1; }));
    EXPECT_FALSE(m.ConnectEnabled());
    doc_->SetModified(true);
    boxes_.Expect(kIdYes, Text(7000));
    boxes_.Expect(GetParam().answer, Text(7001));
    m.OnTopButton();
    // Holds for Cancel as well: the run was cut after the first question, and cancelling the
    // second does not bring it back.
    EXPECT_EQ(view_->GetCommMode(), kCommIdle);
    ASSERT_EQ(boxes_.Shown().size(), 2u);
    EXPECT_EQ(boxes_.Shown()[1].buttons, kMbYesNoCancel);
    EXPECT_EQ(view_->ScreenIndex(), GetParam().leaves ? kScreenLauncher : kScreenAuto1);
    // Yes and No both leave the document unmodified; Cancel keeps the change pending.
    EXPECT_EQ(doc_->IsModified(), !GetParam().leaves);
    if (GetParam().leaves) {
        EXPECT_TRUE(ServeFor([&] { return LogCount(9057) == 1; }, 10000)) << Log().toStdString();
    } else {
        EXPECT_EQ(LogCount(9057), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, AutoTopTest,
                         ::testing::Values(TopRow{kIdNo, true}, TopRow{kIdCancel, false},
                                           TopRow{kIdYes, true}));

// The `waits` are the pauses the model may ask for between two runs, in milliseconds.
struct RepeatRow {
    int test_mode;
    int interval;
    bool repeats;
    std::vector<int> waits;
};

class AutoRepeatTest : public AutoViewTest, public ::testing::WithParamInterface<RepeatRow> {};

TEST_P(AutoRepeatTest, TheEndOfARunReachesTheRemoteSideOnceThenTestModeRepeats) {
    const RepeatRow row = GetParam();
    BlockingLibrary library;
    // Two destinations give two workers, which is what makes the single end notice worth checking.
    StartAuto(&library, [](CParamData& d) {
        d.auto_comm[0].destinations = {LoopbackDestination(kNowhere),
                                       LoopbackDestination(kNowhere + 1)};
    });
    doc_->data().test_mode = row.test_mode;
    CAutoCommModel& m = model(0);
    EXPECT_EQ(m.TestModeShown(), row.test_mode == 1);
    // Switched on in the row without test mode too, to show that this switch alone does not repeat
    // a run.
    m.SetTestRepeat(true);
    m.SetTestInterval(row.interval);
    m.OnConnectButton();
    ASSERT_TRUE(ServeFor([&] { return library.BlockedConnects() == 2; }));

    m.OnCutButton();
    // Two workers end, the remote side hears of it once.
    ASSERT_TRUE(ServeFor([&] { return remote_.runs_ended.size() == 1; }));
    EXPECT_EQ(remote_.runs_ended, std::vector<int>{0});
    EXPECT_EQ(waits_, row.waits);
    if (row.repeats) {
        // Both workers are back in their connects without another press of the button, so the run
        // has repeated itself.
        ASSERT_TRUE(ServeFor([&] { return library.BlockedConnects() == 2; }));
        // Must come before the cut, or the end of the second run would start a third.
        m.SetTestRepeat(false);
        CutAndWait(library, 0);
        ASSERT_TRUE(ServeFor([&] { return remote_.runs_ended.size() == 2; }));
    } else {
        // The condition is never true, so this serves events for the full 200 ms and gives an
        // unwanted repeat time to show itself.
        ServeFor([] { return false; }, 200);
        EXPECT_TRUE(m.controller().Idle());
    }
    EXPECT_EQ(waits_, row.waits);
}

// An interval of 0 asks for no pause, 40 is used as it is, and 250 is cut to 100.
INSTANTIATE_TEST_SUITE_P(Table, AutoRepeatTest,
                         ::testing::Values(RepeatRow{1, 0, true, {}},
                                           RepeatRow{1, 250, true, {100}},
                                           RepeatRow{1, 40, true, {40}},
                                           RepeatRow{0, 0, false, {}}));

struct DueRow {
    int screen;
    bool runs;
};

class AutoDueTest : public AutoViewTest, public ::testing::WithParamInterface<DueRow> {};

TEST_P(AutoDueTest, ADueSettingRunsFromTheLauncherAndIsSkippedOnTheSettingsScreen) {
    BlockingLibrary library;
    // 08:59:50, ten seconds before the run is due. It is set before the view starts, because the
    // next run is worked out from this clock.
    now_ = TodayAt(9, 0, 0) - 10;
    StartAuto(&library, [](CParamData& d) {
        CAutoCommParam& a = d.auto_comm[0];
        a.destinations = {LoopbackDestination(kNowhere)};
        a.enabled = 1;
        a.cycle = 0;
        a.start_time = static_cast<uint32_t>(TodayAt(9, 0));
    });
    EXPECT_EQ(view_->scheduler().NextRun(0), TodayAt(9, 0));
    view_->ShowScreen(GetParam().screen);
    // Ten seconds past the due time. The test calls Tick itself, so nothing depends on a real
    // timer.
    now_ = TodayAt(9, 0, 10);
    view_->scheduler().Tick();
    if (GetParam().runs) {
        EXPECT_EQ(view_->GetCommMode(), kCommAuto1);
        ASSERT_TRUE(ServeFor([&] { return library.BlockedConnects() == 1; }));
        CutAndWait(library, 0);
        EXPECT_EQ(Log().count(Text(9095)), 0);
    } else {
        // The due run is dropped, not put off: the mode stays idle, message 9095 goes to the log,
        // and the next run moves on to tomorrow.
        EXPECT_EQ(view_->GetCommMode(), kCommIdle);
        EXPECT_TRUE(ServeFor([&] { return Log().contains(Text(9095)); }, 10000))
            << Log().toStdString();
    }
    // Either way the next run is tomorrow's.
    EXPECT_EQ(view_->scheduler().NextRun(0),
              QDateTime(QDate::currentDate().addDays(1), QTime(9, 0)).toSecsSinceEpoch());
}

// The same due moment on two screens: the launcher lets the run start, the system settings screen
// makes the scheduler skip it.
INSTANTIATE_TEST_SUITE_P(Screens, AutoDueTest,
                         ::testing::Values(DueRow{kScreenLauncher, true},
                                           DueRow{kScreenSystemSettings, false}));

}  // namespace
}  // namespace hxr::transfer::auto_test

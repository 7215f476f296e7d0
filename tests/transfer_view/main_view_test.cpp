// The view's own duties: the composite mode, screen switching, remote availability, the echo
// path, the save-on-exit question, the session end and what its destruction writes.

#include "support/qt_core_environment.h"
#include "transfer/core/comm_log.h"
#include "transfer_view/view_fixture.h"

// Drives a real main view from outside and judges it by what reaches its surroundings: the
// recording window face, the fake remote link, the scripted message boxes, the log, and the
// settings file read back. A test saves its settings before starting the view, because the view
// loads them from the file. Where a run must stay active, the blocking library holds its worker
// inside Connect until it is cancelled. Worker progress and log entries arrive through the message
// queues, so tests pump with ServeFor before checking them, and expected boxes are scripted before
// the call that raises them.
HXR_QT_CORE_ENVIRONMENT("transfer_view");

namespace hxr::transfer::view_test {
namespace {

// Every block has a selected destination; with the blocking library each run keeps its workers
// until it is cancelled.
void SelectEverywhere(CParamData& d) {
    d.manual.destinations = {LoopbackDestination(1, HXCOMM_CRADLE_SOCKSV)};
    d.listen.destinations = {LoopbackDestination(2)};
    d.auto_comm[0].destinations = {LoopbackDestination(3)};
    d.auto_comm[1].destinations = {LoopbackDestination(4)};
}

TEST_F(ViewTest, CommModeIsTheFirstActiveOfListenAutoOneAutoTwoManual) {
    BlockingLibrary library;
    PrepareSettings(SelectEverywhere);
    StartView(&library);
    EXPECT_EQ(view_->GetCommMode(), 0);
    struct Step {
        std::function<bool()> start;
        int mode;
    };
    // The runs start from the lowest rank upwards, so each new one must take over the reported
    // mode although the earlier ones are still active.
    const Step steps[] = {
        {[&] { return view_->manual().controller().Start(); }, kCommManual},
        {[&] { return view_->automatic(1).StartRun(); }, kCommAuto2},
        {[&] { return view_->automatic(0).StartRun(); }, kCommAuto1},
        {[&] { return view_->listen().StartListening(); }, kCommListening},
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(s.start());
        EXPECT_EQ(view_->GetCommMode(), s.mode);
    }
    // A cancel reaches only a call that has begun.
    ASSERT_TRUE(ServeFor([&] { return library.BlockedConnects() == 3; }));
    // Three calls are blocked, not four, because the listening worker's Listen returns at once and
    // does not enter Connect. One Yes covers all four runs.
    boxes_.Expect(kIdYes, Text(7000));
    EXPECT_EQ(view_->ConfirmStopAll(), 1);
    EXPECT_EQ(view_->GetCommMode(), 0);
    // The launcher heard every state message first and shows the idle look again.
    ASSERT_TRUE(ServeFor([&] { return view_->launcher().status().text == Text(6007); }));
}

TEST_F(ViewTest, ShowScreenRunsTheStepsAndIgnoresOtherIndices) {
    PrepareSettings();
    StartView();
    // The previous index is -1 because no screen was shown before the start.
    EXPECT_EQ(face_.calls.last(), "switch -1 0");
    QList<int> shown;
    QObject::connect(view_.get(), &CHxrTransferView::screenShown,
                     [&](int index) { shown.append(index); });
    // Screens run from 0 to 6, so 7 is the first index past the end. A rejected index must neither
    // change the screen nor send the signal.
    for (int bad : {-1, 7, 100}) view_->ShowScreen(bad);
    EXPECT_EQ(view_->ScreenIndex(), 0);
    EXPECT_TRUE(shown.isEmpty());
    view_->ShowScreen(kScreenListen);
    EXPECT_EQ(view_->ScreenIndex(), kScreenListen);
    EXPECT_EQ(face_.calls.last(), "switch 0 3");
    EXPECT_EQ(shown, QList<int>{kScreenListen});
}

// A log view registered with the writer stops hearing entries when screen 6 is left.
class ProbeSink : public CommLogSink {
  public:
    void OnLogEntry(const CommLogEntry& entry) override { texts.append(entry.text); }
    QStringList texts;
};

// The probe lives on the test's stack while the writer belongs to the fixture and outlives it, so
// a writer that was not detached would keep a pointer to a dead sink.
TEST_F(ViewTest, LeavingTheLogViewDetachesItFromTheWriter) {
    PrepareSettings();
    StartView();
    ProbeSink probe;
    view_->ShowScreen(kScreenLogView);
    writer_.SetLogView(&probe);
    LogWrite(kLogSimple, 1, QStringLiteral("while shown"));
    // Seeing this entry arrive proves that the probe was attached. Without it, the silence after
    // leaving would prove nothing.
    ASSERT_TRUE(ServeFor([&] { return probe.texts.size() == 1; }));
    view_->ShowScreen(kScreenLauncher);
    LogWrite(kLogSimple, 1, QStringLiteral("after leaving"));
    // The condition never holds, so this just pumps messages for 200 ms to give a stray entry time
    // to arrive. The false result is expected.
    ServeFor([] { return false; }, 200);
    EXPECT_EQ(probe.texts, QStringList{QStringLiteral("while shown")});
}

TEST_F(ViewTest, AvailableForRemoteRunsOnlyWhenIdleOnTheLauncherOrTheLogView) {
    BlockingLibrary library;
    PrepareSettings(SelectEverywhere);
    CHxrTransferView unstarted(*doc_, face_);
    // Before Start the view must refuse remote requests, even though no communication is running.
    EXPECT_FALSE(unstarted.IsAvailable());
    EXPECT_FALSE(unstarted.StartAutoRun(0));
    StartView(&library);
    const std::pair<int, bool> screens[] = {{0, true},  {1, false}, {2, false}, {3, false},
                                            {4, false}, {5, false}, {6, true}};
    for (const auto& [screen, available] : screens) {
        view_->ShowScreen(screen);
        EXPECT_EQ(view_->IsAvailable(), available) << screen;
    }
    // Run indices are zero-based with 0 and 1 valid, so index 1 below reports kCommAuto2. The loop
    // ended on screen 6, which allows a remote start.
    EXPECT_FALSE(view_->StartAutoRun(2));
    EXPECT_FALSE(view_->StartAutoRun(-1));
    ASSERT_TRUE(view_->StartAutoRun(1));
    EXPECT_EQ(view_->GetCommMode(), kCommAuto2);
    EXPECT_FALSE(view_->IsAvailable());
    // The run's end reaches the remote side with its index.
    ASSERT_TRUE(ServeFor([&] { return library.BlockedConnects() == 1; }));
    view_->automatic(1).controller().CancelAll();
    ASSERT_TRUE(ServeFor([&] { return !remote_.runs_ended.empty(); }));
    EXPECT_EQ(remote_.runs_ended, std::vector<int>{1});
    ASSERT_TRUE(ServeFor([&] { return view_->IsAvailable(); }));
}

TEST_F(ViewTest, LogEntriesBecomeEchoLinesUntilTheViewIsGone) {
    PrepareSettings();
    StartView();
    EXPECT_EQ(remote_.opened, 1);
    LogWrite(kLogSimple, 42, QStringLiteral("echo me"));
    ASSERT_TRUE(ServeFor([&] { return !remote_.lines.isEmpty(); }));
    const QString line = remote_.lines.last();
    EXPECT_TRUE(line.startsWith(QStringLiteral("S\t"))) << line.toStdString();
    // The entry number is padded to five digits, 42 becoming 00042, and the line ends with CR LF.
    EXPECT_TRUE(line.endsWith(QStringLiteral("\t00042\techo me\r\n"))) << line.toStdString();
    view_.reset();
    EXPECT_EQ(remote_.shut_down, 1);
    // Counted after the view is gone, so lines echoed during its destruction do not disturb the
    // comparison.
    const qsizetype before = remote_.lines.size();
    LogWrite(kLogSimple, 1, QStringLiteral("nobody listens"));
    ServeFor([] { return false; }, 200);
    EXPECT_EQ(remote_.lines.size(), before);
}

// One answer to the save question and its outcome: Yes saves and closes, No closes and drops the
// change, Cancel does neither.
struct SaveRow {
    int answer;
    bool closes;
    bool saved;
};

class SaveOnExitTest : public ViewTest, public ::testing::WithParamInterface<SaveRow> {};

TEST_P(SaveOnExitTest, ModifiedSettingsAskBeforeClosing) {
    const SaveRow row = GetParam();
    PrepareSettings();
    StartView();
    // PrepareSettings stored 10, so finding 23 in the file means that the save took place.
    doc_->data().system_param.search_timeout = 23;
    doc_->SetModified(true);
    boxes_.Expect(row.answer, Text(7001));
    EXPECT_EQ(view_->QueryClose(), row.closes);
    CParamData reread;
    reread.LoadAll(doc_->path(), ParamLoadOptions{});
    EXPECT_EQ(reread.system_param.search_timeout == 23, row.saved);
    // Answering No does not clear the modified flag; a successful save does.
    EXPECT_EQ(doc_->IsModified(), !row.saved);
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].buttons, kMbYesNoCancel);
}

INSTANTIATE_TEST_SUITE_P(Answers, SaveOnExitTest,
                         ::testing::Values(SaveRow{kIdYes, true, true}, SaveRow{kIdNo, true, false},
                                           SaveRow{kIdCancel, false, false}));

TEST_F(ViewTest, UnmodifiedSettingsCloseWithoutAQuestionAndAFailedSaveStays) {
    PrepareSettings();
    StartView();
    EXPECT_TRUE(view_->QueryClose());
    // A settings file that cannot be written keeps the window open.
    QFile blocker(Path("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The path treats the plain file as a folder, so the settings file cannot be created there.
    CHxrTransferDoc unwritable(Path("blocker") + QStringLiteral("/HxrTransfer.ini"));
    CHxrTransferView view(unwritable, face_);
    view.Start(ParamLoadOptions{});
    unwritable.SetModified(true);
    boxes_.Expect(kIdYes, Text(7001));
    // The answer was Yes, but a failed save counts as a refusal to close, and the changes stay
    // marked as unsaved.
    EXPECT_FALSE(view.QueryClose());
    EXPECT_TRUE(unwritable.IsModified());
}

TEST_F(ViewTest, SessionEndLogsAndStopsWithoutAsking) {
    BlockingLibrary library;
    PrepareSettings(SelectEverywhere);
    StartView(&library);
    ASSERT_TRUE(view_->manual().controller().Start());
    ASSERT_TRUE(ServeFor([&] { return library.BlockedConnects() == 1; }));
    view_->SessionEnd();
    // Nothing is pumped between the two calls, so SessionEnd itself must have ended the run by the
    // time it returns.
    EXPECT_EQ(view_->GetCommMode(), 0);
    EXPECT_TRUE(boxes_.Shown().empty());
    EXPECT_TRUE(Log().contains(QStringLiteral("S\t"))) << Log().toStdString();
    const QStringList lines = Log().split(QStringLiteral("\r\n"));
    // The line is searched for instead of taken from a fixed place, since the run writes entries
    // of its own around it.
    const auto it = std::find_if(lines.begin(), lines.end(), [](const QString& l) {
        return l.endsWith(QStringLiteral("\t00000\tHxrTransfer Session End"));
    });
    ASSERT_NE(it, lines.end()) << Log().toStdString();
    EXPECT_TRUE(it->startsWith(QStringLiteral("S\t")));
}

TEST_F(ViewTest, DestructionWritesTheManualBlockOnly) {
    PrepareSettings();
    StartView();
    // Both values change in memory without a save. Destroying the view must write the first, while
    // the second keeps the 10 stored by PrepareSettings.
    doc_->data().manual.remote_dir = QStringLiteral("\\RamDisk\\kept");
    doc_->data().system_param.search_timeout = 31;
    view_.reset();
    CParamData reread;
    reread.LoadAll(doc_->path(), ParamLoadOptions{});
    EXPECT_EQ(reread.manual.remote_dir, QStringLiteral("\\RamDisk\\kept"));
    EXPECT_EQ(reread.system_param.search_timeout, 10);
}

}  // namespace
}  // namespace hxr::transfer::view_test

// The system settings screen's logic on the real view: the version text, the stored timeout
// check, the save with its log-echo listener, the way back and the unit registration.
#include "transfer/screens/model/sys_param_model.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "hxcomm.h"
#include "transfer_view/view_fixture.h"

namespace hxr::transfer::view_test {
namespace {

// Drives the settings model inside a real view and document, then reads the settings file again to
// see what was stored. Start puts the edited settings in place, starts the view and shows the
// screen; a test then changes fields on the model, queues message box answers in boxes_ and calls
// a button method. Results are checked in view_ (current screen), doc_ (modified flag), remote_
// (listener calls) and the file. Answers must be queued before the call that asks for them, and
// tests that start afresh for each row replace view_ and doc_ before calling Start again.
class SysParamTest : public ViewTest {
  protected:
    void Start(const std::function<void(CParamData&)>& edit = {}) {
        PrepareSettings(edit);
        StartView();
        view_->ShowScreen(kScreenSystemSettings);
    }
    // The cast is unchecked, so the view must be up and the id must stay that of this screen. The
    // reference is fetched anew on each call, so rows that replace view_ never use a model of the
    // old view.
    CSysParamModel& model() {
        return static_cast<CSysParamModel&>(*view_->Screen(kScreenSystemSettings));
    }
    // A file that cannot be opened gives the same empty array as an empty file.
    QByteArray SettingsBytes() const {
        QFile f(doc_->path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Loads into a fresh CParamData from the file instead of asking doc_, so a value that was
    // changed in memory but not written does not show up here.
    CSystemParam Stored() const {
        CParamData data;
        ParamLoadOptions options;
        options.program_folder = Path("data") + u'/';
        (void)data.LoadAll(doc_->path(), options);
        return data.system_param;
    }
};

// The version HxrTransfer --version prints: from the built program when it is there.
QString PrintedProgramVersion() {
    const QString program = QStringLiteral(HXR_BIN_DIR "/HxrTransfer");
    // Without the built program the project version stands in, so the version test does not depend
    // on that target.
    if (!QFile::exists(program)) return QStringLiteral(HXR_PROJECT_VERSION);
    QProcess run;
    run.start(program, {QStringLiteral("--version")});
    // The wait is limited to 60 seconds, and the text returned on a timeout equals no version, so
    // the comparison fails with a readable reason.
    if (!run.waitForFinished(60000)) return QStringLiteral("(did not finish)");
    const QString first = QString::fromUtf8(run.readAllStandardOutput()).section(u'\n', 0, 0);
    // The version is the last word of the first line: "HxrTransfer 1.32" gives "1.32".
    return first.section(u' ', -1);
}

TEST(FileVersionText, FourNumbersMissingPartsZero) {
    const struct {
        const char* version;
        const char* text;
    } rows[] = {{"1.32", "1.32.0.0"},     {"2", "2.0.0.0"},     {"1.2.3.4", "1.2.3.4"},
                {"1.2.3.4.5", "1.2.3.4"}, {"1.x.7", "1.0.7.0"}, {"", "0.0.0.0"}};
    for (const auto& r : rows) {
        EXPECT_EQ(FileVersionText(QString::fromLatin1(r.version)), QString::fromLatin1(r.text))
            << r.version;
    }
}

TEST_F(SysParamTest, VersionTextNamesTheProgramAndBothVersions) {
    Start();
    const QStringList lines = model().VersionText().split(QStringLiteral("\r\n"));
    // The checks below index up to lines[3], so a different count has to stop the test here.
    ASSERT_EQ(lines.size(), 4) << model().VersionText().toStdString();
    EXPECT_EQ(lines[0], Text(1306));
    EXPECT_EQ(lines[1], Text(123));
    EXPECT_EQ(lines[2], Text(124));
    const QString printed = PrintedProgramVersion();
    EXPECT_EQ(ProgramVersion(), printed);
    EXPECT_EQ(lines[3],
              QStringLiteral("Ver %1 (%2)")
                  .arg(FileVersionText(printed), QString::fromLatin1(hxcommGetVersion())));
    // The expected line above is itself built with FileVersionText; this pattern checks the
    // four-number form independently of it.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Ver \\d+\\.\\d+\\.\\d+\\.\\d+ \\("))
                    .match(lines[3])
                    .hasMatch());
}

TEST_F(SysParamTest, StoredTimeoutOutOfRangeStopsTopWithYes) {
    Start([](CParamData& d) { d.system_param.search_timeout = 70; });
    const QByteArray before = SettingsBytes();
    // The 70 comes from the file and is no edit. Top asks about saving only when something is
    // modified, so another field is changed to reach the check.
    model().SetEchoLog(true);
    ASSERT_TRUE(doc_->IsModified());
    // The order matters: Yes to the save question starts the save, and only then does the range
    // check report the limits 5 and 60.
    boxes_.Expect(kIdYes, Text(7001));
    boxes_.Expect(kIdOk, TextF(7003, {QStringLiteral("5"), QStringLiteral("60")}));
    model().OnTopButton();
    EXPECT_EQ(view_->ScreenIndex(), kScreenSystemSettings);
    EXPECT_TRUE(doc_->IsModified());
    // The range check comes before any effect: the file keeps its bytes and the listener is not
    // called.
    EXPECT_EQ(SettingsBytes(), before);
    EXPECT_TRUE(remote_.listener_calls.isEmpty());
    ASSERT_EQ(boxes_.Shown().size(), 2u);
    EXPECT_EQ(boxes_.Shown()[0].buttons, kMbYesNoCancel);
}

TEST_F(SysParamTest, TimeoutBoundsAreFiveAndSixty) {
    // Both limits are inclusive: 5 and 60 pass, while their neighbours 4 and 61 fail.
    for (const auto& [timeout, passes] :
         {std::pair{4, false}, {5, true}, {60, true}, {61, false}, {0, false}}) {
        // The view goes first, before the document it was started on is replaced.
        view_.reset();
        doc_ = std::make_unique<CHxrTransferDoc>(Path("HxrTransfer.ini"));
        // The value is captured as t because C++17 does not let a lambda capture a structured
        // binding directly.
        Start([t = timeout](CParamData& d) { d.system_param.search_timeout = t; });
        if (!passes) boxes_.Expect(kIdOk, TextF(7003, {QStringLiteral("5"), QStringLiteral("60")}));
        EXPECT_EQ(model().Validate(), passes) << timeout;
    }
}

// The three answers of Top while modified, and Top unmodified (no question).
TEST_F(SysParamTest, TopAsksOnlyWhenModifiedAndLogsItsLine) {
    Start();
    // The answer 0 in the first row is a filler; an answer is queued only for rows that modify
    // something.
    const struct {
        bool modify;
        int answer;
        int screen;
        bool saved;
    } rows[] = {{false, 0, kScreenLauncher, false},
                {true, kIdCancel, kScreenSystemSettings, false},
                {true, kIdNo, kScreenLauncher, false},
                {true, kIdYes, kScreenLauncher, true}};
    // The log is not cleared between rows, so this is a running total: 1 after the first row,
    // still 1 after Cancel, then 2 and 3.
    int top_lines = 0;
    for (const auto& r : rows) {
        view_->ShowScreen(kScreenSystemSettings);
        // One above the stored port is sure to differ from it, so the setter makes a real change.
        if (r.modify) model().SetEchoLogPort(Stored().echo_log_port + 1);
        // Both ports are read before Top is pressed, because a save changes what Stored() returns.
        const int wanted_port = model().fields().echo_log_port;
        const int stored_port = Stored().echo_log_port;
        if (r.modify) boxes_.Expect(r.answer, Text(7001));
        model().OnTopButton();
        EXPECT_EQ(view_->ScreenIndex(), r.screen) << r.answer;
        EXPECT_EQ(Stored().echo_log_port, r.saved ? wanted_port : stored_port) << r.answer;
        if (r.screen == kScreenLauncher) {
            ++top_lines;
            EXPECT_FALSE(doc_->IsModified());
        }
        EXPECT_EQ(LogCount(9057), top_lines) << r.answer;
    }
}

// Save writes LogFormat 0 and the echo values; the log-echo listener follows what changed.
TEST_F(SysParamTest, SaveAppliesTheLogEchoListenerRule) {
    // The rows follow two conditions: "close" is expected when the flag or the port changed, and
    // "open" when the log ends up on. On with 9999 to on with 9100 meets both, so close then open;
    // off with a new port gives a close alone.
    const struct {
        bool on_before;
        bool on_after;
        int port_after;
        QStringList calls;
    } rows[] = {
        {false, false, 9999, {}},
        {true, true, 9999, {"open 0 0"}},
        {false, true, 9999, {"close 0 0", "open 0 0"}},
        {true, false, 9999, {"close 0 0"}},
        {true, true, 9100, {"close 0 0", "open 0 0"}},
        {false, false, 9100, {"close 0 0"}},
    };
    for (const auto& r : rows) {
        view_.reset();
        doc_ = std::make_unique<CHxrTransferDoc>(Path("HxrTransfer.ini"));
        Start([&](CParamData& d) {
            d.system_param.echo_log = r.on_before ? 1 : 0;
            d.system_param.echo_log_port = 9999;
            // Starting from 1 shows that the 0 found afterwards was written by Save.
            d.system_param.log_format = 1;
        });
        // Drops whatever was recorded while the view started, leaving only the calls made by Save.
        remote_.listener_calls.clear();
        model().SetEchoLog(r.on_after);
        model().SetEchoLogPort(r.port_after);
        ASSERT_TRUE(model().Save());
        EXPECT_EQ(remote_.listener_calls, r.calls) << r.on_before << r.on_after << r.port_after;
        EXPECT_FALSE(doc_->IsModified());
        const CSystemParam stored = Stored();
        EXPECT_EQ(stored.echo_log, r.on_after ? 1 : 0);
        EXPECT_EQ(stored.echo_log_port, r.port_after);
        EXPECT_EQ(stored.log_format, 0);
        EXPECT_EQ(stored.search_timeout, 10);
    }
}

// The registration dialog writes the settings (which clears the flag); the screen's own
// unsaved state survives it, whatever the dialog's answer.
TEST_F(SysParamTest, RegisterKeepsTheModifiedFlag) {
    Start();
    std::vector<int> modes;
    // No popup count is negative, so a hook that never ran cannot pass for one that did.
    int popups = -1;
    bool answer = true;
    view_->SetUnitRegistration([&](int mode) {
        modes.push_back(mode);
        popups = doc_->PopupCount();
        // This save clears the modified flag in the middle of the registration, so the flag seen
        // after OnRegisterButton must have been put back by it.
        EXPECT_TRUE(doc_->Save().ok());
        return answer;
    });
    for (const auto& [modified, ok] :
         {std::pair{true, true}, {false, true}, {true, false}, {false, false}}) {
        doc_->SetModified(modified);
        answer = ok;
        model().OnRegisterButton();
        EXPECT_EQ(doc_->IsModified(), modified) << modified << ok;
        EXPECT_EQ(popups, 1);
        EXPECT_EQ(doc_->PopupCount(), 0);
    }
    EXPECT_EQ(modes, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(view_->ScreenIndex(), kScreenSystemSettings);
}

// Showing the screen again loads the stored values and forgets unsaved ones.
TEST_F(SysParamTest, ShowLoadsTheStoredValues) {
    Start([](CParamData& d) {
        d.system_param.echo_log = 1;
        d.system_param.echo_log_port = 4321;
        d.system_param.def_lan_port = 9100;
        d.system_param.def_rf_port = 65100;
        d.system_param.search_timeout = 42;
    });
    EXPECT_TRUE(model().fields().echo_log);
    EXPECT_EQ(model().fields().echo_log_port, 4321);
    EXPECT_EQ(model().fields().def_lan_port, 9100);
    EXPECT_EQ(model().fields().def_rf_port, 65100);
    EXPECT_EQ(model().fields().search_timeout, 42);
    model().SetEchoLog(false);
    // Going straight through ShowScreen passes by Top and its save question, so the change above
    // is still unsaved when the screen is shown again.
    view_->ShowScreen(kScreenLauncher);
    view_->ShowScreen(kScreenSystemSettings);
    EXPECT_TRUE(model().fields().echo_log);
    EXPECT_FALSE(doc_->IsModified());
}

}  // namespace
}  // namespace hxr::transfer::view_test

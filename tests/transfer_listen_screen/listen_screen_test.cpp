// The listen screen's rules on its real widgets: the checks and their order, save and reset, the
// list with its menu, check marks and tooltip, unit registration, the state look, Top, the
// transfer error notice and leaving after a communication.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTimer>

#include "support/loopback_port.h"
#include "transfer/core/service_mode.h"
#include "transfer/screens/elements/artwork.h"
#include "transfer/screens/elements/cursor_tooltip.h"
#include "transfer/screens/elements/image_button.h"
#include "transfer/screens/elements/transfer_error_notice.h"
#include "transfer_listen_screen/destination_check_cases.h"
#include "transfer_listen_screen/listen_fixture.h"
#include "transfer_view/view_fixture.h"

namespace hxr::transfer {
namespace {

using listen_test::ListenScreenTest;
using listen_test::Row;
using view_test::ServeFor;

// These tests build a shell with MakeListen, show the listen screen and drive it by clicks,
// keystrokes or direct calls to the model. Results are read at three levels: the widgets, the
// model's rows and fields, and the settings file loaded afresh by Stored(). A message box the
// screen will raise has to be announced with boxes().Expect, with the answer to give, before the
// click that raises it. Work that finishes through the event loop is awaited with ServeFor, so a
// check placed right after a click covers just what has happened by then.
constexpr int kModem = kCradleModem;

// A strip's width is four times one frame: 4 * 59 = 236 pixels for 161 and 162, 4 * 109 = 436 for
// 166 and 167.
TEST(ListenArtworkTest, TheScreensPicturesHaveTheirSizes) {
    // Strips: four frames side by side.
    const std::vector<std::pair<int, QSize>> rows = {
        {153, {800, 560}},    {161, {4 * 59, 27}}, {162, {4 * 59, 27}}, {166, {4 * 109, 30}},
        {167, {4 * 109, 30}}, {170, {112, 94}},    {171, {112, 94}},    {172, {112, 94}},
        {173, {112, 94}},     {174, {112, 94}}};
    for (const auto& [number, size] : rows) {
        EXPECT_EQ(ArtSize(number), size) << number;
        EXPECT_FALSE(ArtPixmap(number).isNull()) << number;
    }
    // Pictures 170 to 174 share one size, so the size check could not tell them apart; comparing
    // pixels shows that at least the first and the last differ.
    EXPECT_NE(ArtPixmap(170).toImage(), ArtPixmap(174).toImage());
}

// Runs a table of cases through one shell. A case with message 0 must validate silently, and one
// with a message number must fail with exactly one box.
TEST_F(ListenScreenTest, ValidateStopsAtTheFirstFailureWithOneMessageAndKeepsTheValues) {
    MakeListen({Row("COM1", kCradleCom, 1, 1)});
    ShowListen();
    QDir().mkpath(Folder("dev/CON"));
    for (const test::DestinationCheckCase& c :
         test::DestinationCheckCases([this](const char* name) { return Folder(name); })) {
        // The rows go straight into the settings, and the model must reload them before it
        // validates. Otherwise a case would be judged on the rows of the case before it.
        doc().data().listen.destinations = c.rows;
        model().ReloadDestinations();
        Type(CListenCommDlg::kRecvEdit, c.recv);
        Type(CListenCommDlg::kSendEdit, c.send);
        auto* recv_edit = Listen<QLineEdit>(CListenCommDlg::kRecvEdit);
        auto* send_edit = Listen<QLineEdit>(CListenCommDlg::kSendEdit);
        // A box is announced just for the failing cases, so a valid case that raised one would
        // show up in the count below.
        if (c.message != 0) boxes().Expect(kIdOk, Text(c.message));
        // Shown() keeps growing over the loop, so the number of boxes for one case is the
        // difference from this count.
        const size_t before = boxes().Shown().size();
        EXPECT_EQ(model().Validate(), c.message == 0) << c.what;
        EXPECT_EQ(boxes().Shown().size() - before, c.message != 0 ? 1u : 0u) << c.what;
        // Validation must leave the typed text as it was, even when it fails: both edits and the
        // model's field still hold the case's input.
        EXPECT_EQ(recv_edit->text(), c.recv) << c.what;
        EXPECT_EQ(send_edit->text(), c.send) << c.what;
        EXPECT_EQ(model().fields().recv_dir, c.recv) << c.what;
    }
    // Validate is a check and nothing more, so the valid cases in the table have not started a
    // communication either.
    EXPECT_EQ(view().GetCommMode(), kCommIdle);
}

// Two ways for Start to be refused. First no row is checked, which gives message 7033; then a row
// is checked but the question about unsaved changes is answered No.
TEST_F(ListenScreenTest, StartWithAFailedCheckOrUnsavedChangesAnsweredNoStartsNothing) {
    MakeListen({Row("COM1", kCradleCom, 0, 1)});
    ShowListen();
    boxes().Expect(kIdOk, Text(7033));
    Click(Listen(CListenCommDlg::kStartButton));
    EXPECT_EQ(view().GetCommMode(), kCommIdle);

    Click(Listen(CListenCommDlg::kSubfolderBox));  // a change
    // With a row checked, the 7033 check passes and Start gets as far as the question about
    // saving.
    model().SetRowChecked(0, true);
    EXPECT_TRUE(doc().IsModified());
    boxes().Expect(kIdNo, Text(7001));
    Click(Listen(CListenCommDlg::kStartButton));
    EXPECT_EQ(view().GetCommMode(), kCommIdle);
    // A refused start must leave no request pending and the button usable, or the user could not
    // try again.
    EXPECT_FALSE(model().StartRequested());
    EXPECT_TRUE(Listen(CListenCommDlg::kStartButton)->isEnabled());
    EXPECT_EQ(Stored().exist_sub_recv_dir, 0);  // not saved either
}

// An empty folder used to become the root ("\" then "/"): a calling terminal was served from
// and into "/".
TEST_F(ListenScreenTest, AnEmptyFolderStaysEmptyAndIsNeverListenedOn) {
    // MakeListen runs this edit last, after it has created both folders. The receive folder
    // therefore exists on disk, and what fails is the empty setting, not a missing directory.
    MakeListen({Row("COM1", kCradleCom, 1, 1)}, [](CParamData& d) { d.listen.recv_dir.clear(); });
    ShowListen();
    EXPECT_EQ(model().fields().recv_dir, QString());
    EXPECT_EQ(Listen<QLineEdit>(CListenCommDlg::kRecvEdit)->text(), QString());
    // The send folder was left alone and shows that clearing one folder does not disturb the
    // other.
    EXPECT_EQ(model().fields().send_dir, Folder("send"));
    boxes().Expect(kIdOk, Text(7004));
    Click(Listen(CListenCommDlg::kStartButton));
    EXPECT_EQ(view().GetCommMode(), kCommIdle);
    // Collected and saved, it stays empty too.
    model().CollectIntoSettings();
    EXPECT_EQ(doc().data().listen.recv_dir, QString());
}

// Nobody clicks here: auto_startup is set before the shell is made, and the listen screen is not
// shown. No message box is expected, so the log is where the refusal must be explained.
TEST_F(ListenScreenTest, AutomaticStartWithAnEmptyFolderLogsWhyAndDoesNotListen) {
    const int port = testsupport::FreePort();
    MakeListen({view_test::LoopbackDestination(port)}, [](CParamData& d) {
        d.listen.auto_startup = 1;
        d.listen.send_dir.clear();
    });
    EXPECT_EQ(view().GetCommMode(), kCommIdle);
    // Proving that nothing listens takes a wait: the port gets 300 ms to open and must still be
    // closed at the end.
    EXPECT_FALSE(testsupport::WaitListening(port, std::chrono::milliseconds(300)));
    EXPECT_TRUE(LogText().contains(QStringLiteral("S\t")));
    // The log's lines end in CR LF. Finding the one line that holds message 7031 ties the leading
    // S to that message, which the looser check above does not do.
    const QStringList lines = LogText().split(QStringLiteral("\r\n"));
    const auto line = std::find_if(lines.begin(), lines.end(),
                                   [](const QString& l) { return l.contains(Text(7031)); });
    ASSERT_NE(line, lines.end()) << LogText().toStdString();
    EXPECT_TRUE(line->startsWith(u'S'));
}

// Sets the controls as a user would, saves, and reads the file back. The wireless entry carries a
// port and an address that its row in the list does not edit, so they must survive the save.
TEST_F(ListenScreenTest, SaveWritesEveryControlAndKeepsTheEntriesFields) {
    TransDestination wireless = Row("127.0.0.1", kCradleWireless, 0, 6001);
    std::snprintf(wireless.ht.ip_address, sizeof wireless.ht.ip_address, "127.0.0.1");
    // The modem box is visible just when modem_mode is 1, and the test has to click it.
    MakeListen({Row("COM1", kCradleCom, 1, 1), wireless},
               [](CParamData& d) { d.listen.modem_mode = 1; });
    ShowListen();
    Click(Listen(CListenCommDlg::kAutoStartupBox));
    Click(Listen(CListenCommDlg::kModemBox));
    Click(Listen(CListenCommDlg::kSubfolderBox));
    Click(Listen(CListenCommDlg::kOverwriteRadio));
    auto* list = &screen().list();
    // A click on a row flips its check mark. Row 0 starts selected and goes from 1 to 0, row 1
    // goes from 0 to 1, so the stored flags must come out swapped.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->topLevelItem(0)).center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->topLevelItem(1)).center());
    // The selection may be cleared a moment after the click, through the event loop, so an
    // immediate look is followed by a wait of up to 2 seconds.
    EXPECT_TRUE(list->selectedItems().isEmpty() ||
                ServeFor([&] { return list->selectedItems().isEmpty(); }, 2000));
    // Folder() ends in a separator and chopped(1) removes it. The stored value must equal
    // Folder("recv") again, so the separator is put back on the way to the file.
    Type(CListenCommDlg::kSendEdit, Folder("recv").chopped(1));  // no trailing separator
    EXPECT_TRUE(doc().IsModified());
    Click(Listen(CListenCommDlg::kSaveButton));
    EXPECT_FALSE(doc().IsModified());

    const CListenCommParam stored = Stored();
    EXPECT_EQ(stored.auto_startup, 1);
    EXPECT_EQ(stored.modem_mode_enable, 1);
    EXPECT_EQ(stored.exist_sub_recv_dir, 1);
    // The overwrite radio stands for policy 2, seen here in the loaded value and below as
    // GetSameFile=2 in the file's text.
    EXPECT_EQ(stored.same_file_policy, 2);
    EXPECT_EQ(stored.send_dir, Folder("recv"));
    ASSERT_EQ(stored.destinations.size(), 2u);
    EXPECT_EQ(stored.destinations[0].selected, 0);
    EXPECT_EQ(stored.destinations[1].selected, 1);
    EXPECT_EQ(stored.destinations[1].ht.port_no, 6001);
    EXPECT_STREQ(stored.destinations[1].ht.ip_address, "127.0.0.1");
    EXPECT_TRUE(SettingsText().contains(QStringLiteral("GetSameFile=2")));
}

// Collecting merges the screen's rows into a settings list that has changed behind the screen's
// back. An equal name and type is a match, and so is a serial row with the modem row of the same
// port.
TEST_F(ListenScreenTest, CollectMatchesRowsByNameAndTypeAndTheSerialModemPair) {
    // Lists are kept in their order: by type, then by port.
    MakeListen({Row("COM3", kCradleCom, 0, 3), Row("COM9", kCradleCom, 0, 9),
                Row("USB(COM5)", kCradleUsb, 0, 5)});
    ShowListen();
    // USB(COM5) was given last but comes first, so the indexes used below are 0 for USB(COM5), 1
    // for COM3 and 2 for COM9.
    ASSERT_EQ(model().rows()[0].name(), QStringLiteral("USB(COM5)"));
    model().SetRowChecked(0, true);
    model().SetRowChecked(1, true);
    // Meanwhile the settings hold COM3 as a modem and no longer know COM9.
    TransDestination modem = Row("MODEM(COM3)", kModem, 0, 3);
    // The address serves as a marker: it is present just in the settings entry, so finding it
    // later proves that the entry was taken over and not rebuilt from the row.
    std::snprintf(modem.ht.ip_address, sizeof modem.ht.ip_address, "x");
    doc().data().listen.destinations = {modem, Row("USB(COM5)", kCradleUsb, 0, 5)};
    model().CollectIntoSettings();
    const auto& list = doc().data().listen.destinations;
    // The result follows the screen's rows, not the settings. Two entries went in, and three come
    // out because COM9 is still on the screen.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, QStringLiteral("USB(COM5)"));
    EXPECT_EQ(list[0].selected, 1);
    EXPECT_EQ(list[1].name, QStringLiteral("MODEM(COM3)"));  // copied with all its fields
    EXPECT_EQ(list[1].ht.cradle_type, kModem);
    EXPECT_STREQ(list[1].ht.ip_address, "x");
    EXPECT_EQ(list[1].selected, 1);
    EXPECT_EQ(list[2].name, QStringLiteral("COM9"));  // new: type and name, not selected
    EXPECT_EQ(list[2].ht.cradle_type, kCradleCom);
    // The row was made with port 9, yet the new entry has port 0, since it gets no more than its
    // type and name.
    EXPECT_EQ(list[2].ht.port_no, 0);
    EXPECT_EQ(list[2].selected, 0);
}

// Fill() prepares the list for a run without starting it, so the types can be checked with no port
// open. Under modem mode the COM3 entry becomes kCradleModemListen while the USB entry keeps its
// type.
TEST_F(ListenScreenTest, StartUnderModemModeListensOnSerialPortsThroughAModem) {
    MakeListen({Row("COM3", kCradleCom, 1, 3), Row("USB(COM5)", kCradleUsb, 1, 5)},
               [](CParamData& d) { d.listen.modem_mode_enable = 1; });
    model().controller().Fill();
    const auto& run = model().controller().destinations();
    ASSERT_EQ(run.size(), 2u);
    EXPECT_EQ(run[0].ht.cradle_type, kCradleUsb);
    EXPECT_EQ(run[1].ht.cradle_type, kCradleModemListen);
    EXPECT_EQ(model().controller().params().notify_message, 2324);
}

TEST_F(ListenScreenTest, TheModemBoxIsShownOnlyWithModemMode) {
    for (int mode : {0, 1}) {
        MakeListen({}, [mode](CParamData& d) { d.listen.modem_mode = mode; });
        ShowListen();
        EXPECT_EQ(Listen(CListenCommDlg::kModemBox)->isVisible(), mode == 1) << mode;
        // Takes the shell down so that the next turn can build one with the other mode. Google
        // Test calls TearDown again after the body, so the fixture has to accept the repeated
        // call.
        TearDown();
    }
}

TEST_F(ListenScreenTest, TheListShowsNamesTypesAndCheckMarksAndTipsLongNames) {
    const QString long_name = QStringLiteral("a-very-long-unit-name-that-cannot-fit.example");
    // The rows cover each type text, a name too long for its column, and type 7, for which the
    // type column must stay empty. The modem row shows the same type text as a serial one.
    MakeListen({Row("COM1", kCradleCom, 1, 1), Row("USB(COM2)", kCradleUsb, 0, 2),
                Row("LAN1", kCradleLan, 0), Row(long_name, kCradleWireless, 0),
                Row("MODEM(COM4)", kModem, 1, 4), Row("odd", 7, 0)});
    ShowListen();
    QTreeWidget& list = screen().list();
    ASSERT_EQ(list.topLevelItemCount(), 6);
    // Rows are looked up by name because the list need not keep the order in which they were
    // given.
    const auto item = [&](const QString& name) {
        const auto found = list.findItems(name, Qt::MatchExactly, 0);
        return found.isEmpty() ? nullptr : found.front();
    };
    const std::vector<std::pair<QString, QString>> types = {
        {"COM1", Text(61206)},    {"USB(COM2)", Text(61207)},   {"LAN1", Text(61208)},
        {long_name, Text(61209)}, {"MODEM(COM4)", Text(61206)}, {"odd", {}}};
    for (const auto& [name, type] : types) {
        ASSERT_NE(item(name), nullptr) << name.toStdString();
        EXPECT_EQ(item(name)->text(1), type) << name.toStdString();
    }
    EXPECT_EQ(item("COM1")->checkState(0), Qt::Checked);
    EXPECT_EQ(item("USB(COM2)")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(list.columnWidth(0), CListenCommDlg::kNameColumnWidth);

    const QPoint short_at = list.visualItemRect(item("COM1")).center();
    const QPoint long_at = list.visualItemRect(item(long_name)).center();
    // A name that fits its column gives an empty tooltip, and one that does not fit gives the full
    // name.
    EXPECT_EQ(screen().ToolTipTextAt(short_at), QString());
    EXPECT_EQ(screen().ToolTipTextAt(long_at), long_name);
    EXPECT_EQ(screen().tooltip().DelayMs(CursorToolTip::kAutoPop), 10000);

    // A click toggles the check mark and leaves no selection.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, short_at);
    EXPECT_EQ(item("COM1")->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(ServeFor([&] { return list.selectedItems().isEmpty(); }, 2000));
    EXPECT_TRUE(doc().IsModified());
}

TEST_F(ListenScreenTest, TheListMenuChecksAllAndRaisesThePopupCounterWhileOpen) {
    MakeListen({Row("COM1", kCradleCom, 0, 1), Row("COM2", kCradleCom, 1, 2)});
    ShowListen();
    // This menu is built just to read its entries and is deleted again. The one opened further
    // down comes from the list's own context menu request.
    QMenu* menu = screen().MakeListMenu(&screen());
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(texts, (QStringList{TextId("M182.32775"), TextId("M182.32776"), QStringLiteral("-"),
                                  TextId("M182.32778")}));
    delete menu;

    // Stays at -1 if the timer below does not run while the menu is open, which the later check
    // for 1 would reveal.
    int popups_while_open = -1;
    // The request further down does not return while the menu is open, so the timer has to be set
    // first; it fires inside the menu's own event loop and closes the menu from there.
    QTimer::singleShot(100, &screen(), [&] {
        popups_while_open = doc().PopupCount();
        QMenu* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(open, nullptr);
        // The action is found by its object name, the command number as text, and not by its
        // label.
        open->findChild<QAction*>(QStringLiteral("32775"))->trigger();
        open->close();
    });
    emit screen().list().customContextMenuRequested(QPoint(5, 5));
    EXPECT_EQ(popups_while_open, 1);
    // Raising and lowering must balance: the counter is 1 while the menu is open and back to 0
    // once the request returns.
    EXPECT_EQ(doc().PopupCount(), 0);
    ASSERT_TRUE(ServeFor([&] { return model().rows()[0].checked; }, 5000));
    EXPECT_TRUE(model().rows()[1].checked);
    EXPECT_TRUE(doc().IsModified());
    model().OnMenuCommand(CListenCommModel::kCmdUncheckAll);
    EXPECT_FALSE(model().rows()[0].checked || model().rows()[1].checked);
}

// The registration dialog is replaced by a handler that rewrites the settings' list. What the user
// has checked on the screen must outlast that, even where a port changes between serial and modem.
TEST_F(ListenScreenTest, AddingUnitsKeepsTheChecksAcrossSerialAndModemRows) {
    MakeListen({Row("COM3", kCradleCom, 0, 3), Row("MODEM(COM4)", kModem, 0, 4),
                Row("COM7", kCradleCom, 1, 7)});
    ShowListen();
    // The marks are set opposite to the stored selected values 0, 0 and 1, so the test can tell
    // which of the two wins after the dialog.
    model().SetRowChecked(0, true);
    model().SetRowChecked(1, true);
    model().SetRowChecked(2, false);
    int popups = -1;
    std::vector<int> modes;
    view().SetUnitRegistration([&](int mode) {
        modes.push_back(mode);
        popups = doc().PopupCount();
        // COM3 returns as a modem and COM4 as a plain serial port. COM7 and the new USB(COM5) both
        // arrive with selected 1, which must not check them.
        doc().data().listen.destinations = {
            Row("MODEM(COM3)", kModem, 0, 3), Row("COM4", kCradleCom, 0, 4),
            Row("COM7", kCradleCom, 1, 7), Row("USB(COM5)", kCradleUsb, 1, 5)};
        doc().SetModified(false);  // the dialog saves
        return true;
    });
    model().OnMenuCommand(CListenCommModel::kCmdAddUnit);
    EXPECT_EQ(modes, std::vector<int>{CListenCommModel::kRegisterUsb});
    EXPECT_EQ(popups, 1);
    // The handler cleared the flag, but the check marks changed before the dialog are still
    // unsaved, so the flag has to be set again afterwards.
    EXPECT_TRUE(doc().IsModified());  // as before the dialog
    ASSERT_EQ(screen().list().topLevelItemCount(), 4);
    // COM3 and COM4 keep their checks across the change of type, COM7 keeps its cleared one, and
    // the unit new to the screen starts unchecked.
    const std::vector<bool> checked = {true, true, false, false};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(model().rows()[static_cast<size_t>(i)].checked, checked[static_cast<size_t>(i)])
            << i;
        EXPECT_EQ(screen().list().topLevelItem(i)->checkState(0),
                  checked[static_cast<size_t>(i)] ? Qt::Checked : Qt::Unchecked);
    }
    // Cancelled: nothing changes; the LAN mode has a handler too.
    view().SetUnitRegistration([&](int mode) {
        modes.push_back(mode);
        return false;
    });
    // The handler returns false, as for a cancelled dialog, and the rows must stay as they were.
    model().OnMenuCommand(CListenCommModel::kCmdAddLanUnit);
    EXPECT_EQ(modes.back(), CListenCommModel::kRegisterLan);
    EXPECT_TRUE(model().rows()[0].checked);
}

// The same question is answered No and then Yes. After No the stored policy is still 2; after Yes
// the defaults are in the file without a click on Save.
TEST_F(ListenScreenTest, DeleteAsksAndResetsTheListeningSettings) {
    MakeListen({Row("COM1", kCradleCom, 1, 1)}, [](CParamData& d) {
        d.listen.same_file_policy = 2;
        d.listen.exist_sub_recv_dir = 1;
        d.listen.auto_startup = 0;
    });
    ShowListen();
    boxes().Expect(kIdNo, Text(7021));
    Click(Listen(CListenCommDlg::kDeleteButton));
    EXPECT_EQ(Stored().same_file_policy, 2);

    boxes().Expect(kIdYes, Text(7021));
    Click(Listen(CListenCommDlg::kDeleteButton));
    const CListenCommParam stored = Stored();
    EXPECT_EQ(stored.same_file_policy, 0);
    EXPECT_EQ(stored.exist_sub_recv_dir, 0);
    EXPECT_EQ(stored.recv_dir, shell_->dir.path() + u'/');
    // The reset keeps the registered destination and merely clears its selection.
    ASSERT_EQ(stored.destinations.size(), 1u);
    EXPECT_EQ(stored.destinations[0].selected, 0);
    // The widgets must follow the reset as well: policy 0 is shown by the append radio.
    EXPECT_TRUE(Listen<QRadioButton>(CListenCommDlg::kAppendRadio)->isChecked());
    EXPECT_FALSE(Listen<QCheckBox>(CListenCommDlg::kSubfolderBox)->isChecked());
    EXPECT_FALSE(doc().IsModified());
}

// Goes through the three answers about unsaved changes: Cancel stays on the screen, No leaves and
// drops the change, Yes saves and leaves.
TEST_F(ListenScreenTest, TopAsksAboutChangesAndLogsWhenItLeaves) {
    MakeListen({Row("COM1", kCradleCom, 1, 1)});
    ShowListen();
    Click(Listen(CListenCommDlg::kSubfolderBox));
    boxes().Expect(kIdCancel, Text(7001));
    Click(Listen(CListenCommDlg::kTopButton));
    EXPECT_EQ(frame().CurrentScreen(), kScreenListen);
    boxes().Expect(kIdNo, Text(7001));
    Click(Listen(CListenCommDlg::kTopButton));
    EXPECT_EQ(frame().CurrentScreen(), kScreenLauncher);
    // One entry after two presses: the cancelled one must not have logged a departure.
    EXPECT_EQ(Logged(9057), 1);
    EXPECT_FALSE(doc().IsModified());
    EXPECT_EQ(Stored().exist_sub_recv_dir, 0);

    ShowListen();
    // This click checks the box again because the earlier No put it back to the stored 0. Had the
    // discarded change stayed on the screen, the click would clear the box and 0 would be saved
    // instead of 1.
    Click(Listen(CListenCommDlg::kSubfolderBox));
    boxes().Expect(kIdYes, Text(7001));
    Click(Listen(CListenCommDlg::kTopButton));
    EXPECT_EQ(frame().CurrentScreen(), kScreenLauncher);
    EXPECT_EQ(Stored().exist_sub_recv_dir, 1);
}

// Between Start and the first state message the outcome is still open, so Top has to do nothing
// during that time, however often it is pressed.
TEST_F(ListenScreenTest, TopPressedTwiceAfterStartWaitsForTheFirstStateMessage) {
    const int port = testsupport::FreePort();
    MakeListen({view_test::LoopbackDestination(port)});
    ShowListen();
    model().OnStartButton();
    EXPECT_TRUE(model().StartRequested());
    EXPECT_FALSE(Listen(CListenCommDlg::kStartButton)->isEnabled());
    model().OnTopButton();
    model().OnTopButton();
    EXPECT_EQ(frame().CurrentScreen(), kScreenListen);
    EXPECT_EQ(Logged(9057), 0);
    // Serving the event loop lets the first state message arrive, which ends the pending request.
    // From then on Top works and logs one departure.
    ASSERT_TRUE(ServeFor([&] { return !model().StartRequested(); }));
    Click(Listen(CListenCommDlg::kTopButton));
    EXPECT_EQ(frame().CurrentScreen(), kScreenLauncher);
    EXPECT_EQ(Logged(9057), 1);
    // Leaving the screen does not end the listening, so the test stops it and waits for idle
    // before the shell is taken down.
    view().listen().StopListening();
    EXPECT_TRUE(ServeFor([&] { return view().GetCommMode() == kCommIdle; }));
}

// Feeds state numbers directly to the view, with no communication running. The outcome depends on
// the order: 0x41 gives picture 174 after state 1 but leaves 171 after 257 and 170 after 0.
TEST_F(ListenScreenTest, StateMessagesChooseThePictureAndTheButtons) {
    MakeListen({});
    ShowListen();
    struct Step {
        int state;
        int art;
        bool start_shown;
    };
    // 0x41 is shown only right after -1 or 1.
    const std::vector<Step> steps = {
        {0x41, 174, false}, {257, 171, false}, {0x41, 171, false}, {2, 173, false},
        {0, 170, true},     {0x41, 170, true}, {1, 172, false},    {0x41, 174, false},
        {600, 174, false},  {515, 171, false}, {0, 170, true},
    };
    for (const Step& s : steps) {
        view().OnCommState(s.state);
        EXPECT_EQ(model().StateArt(), s.art) << s.state;
        EXPECT_EQ(Listen(CListenCommDlg::kStartButton)->isVisible(), s.start_shown) << s.state;
        EXPECT_EQ(Listen(CListenCommDlg::kStopButton)->isVisible(), !s.start_shown) << s.state;
        EXPECT_EQ(screen().state_picture().pixmap().toImage(), ArtPixmap(s.art).toImage())
            << s.state;
    }
}

TEST_F(ListenScreenTest, ATransferErrorNoticeOpensInItsOwnWindow) {
    MakeListen({});
    ShowListen();
    const QString text = QStringLiteral("a notice for the user");
    // The notice is posted through the controller and its window opens later, so the test serves
    // events while it searches the top-level windows for one with this type and text.
    model().controller().PostNotice(text);
    TransferErrorNotice* notice = nullptr;
    ASSERT_TRUE(ServeFor(
        [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* n = qobject_cast<TransferErrorNotice*>(w);
                if (n != nullptr && n->isVisible() && n->NoticeText() == text) notice = n;
            }
            return notice != nullptr;
        },
        10000));
    notice->close();
}

// Leaving after a communication needs exactly one selected destination of the running run.
TEST_F(ListenScreenTest, LeavingAfterACommunicationNeedsExactlyOneDestination) {
    const int a = testsupport::FreePort();
    const int b = testsupport::FreePort();
    // Both destinations take part in the first run, so the end of a communication must not close
    // the window although auto_exit_on_listening is set.
    MakeListen({view_test::LoopbackDestination(a), view_test::LoopbackDestination(b)},
               [](CParamData& d) { d.listen.auto_exit_on_listening = 1; });
    ShowListen();
    ASSERT_TRUE(view().listen().StartListening());
    ASSERT_TRUE(ServeFor([&] { return view().GetCommMode() == kCommListening; }));
    // The end of a communication is reported straight to the model, so no terminal has to call.
    model().OnCommunicationEnded();
    // Gives a close that might still be under way the time to happen; without it the visibility
    // check could pass too early.
    Settle();
    EXPECT_TRUE(frame().isVisible());
    EXPECT_FALSE(model().IsClosingAfterComm());
    view().listen().StopListening();
    ASSERT_TRUE(ServeFor([&] { return view().GetCommMode() == kCommIdle; }));

    // One destination, but a pop-up is open: stays.
    model().SetRowChecked(1, false);
    // The cleared check mark has to reach the settings before the next start, so that the new run
    // has one destination.
    model().CollectIntoSettings();
    ASSERT_TRUE(view().listen().StartListening());
    ASSERT_TRUE(ServeFor([&] { return view().GetCommMode() == kCommListening; }));
    doc().RaisePopup();
    model().OnCommunicationEnded();
    Settle();
    EXPECT_TRUE(frame().isVisible());
    doc().LowerPopup();

    // The service's instance has no window to close: it goes on listening.
    SetServiceMode(true);
    model().OnCommunicationEnded();
    // Service mode is switched off right after the call it is meant for, because the last step
    // needs the behaviour of a program with a window.
    SetServiceMode(false);
    Settle();
    EXPECT_TRUE(frame().isVisible());
    EXPECT_FALSE(model().IsClosingAfterComm());
    EXPECT_EQ(view().GetCommMode(), kCommListening);

    // Then it leaves without the cut-communication question.
    model().OnCommunicationEnded();
    EXPECT_TRUE(ServeFor([&] { return !frame().isVisible(); }));
    EXPECT_EQ(view().GetCommMode(), kCommIdle);
}

}  // namespace
}  // namespace hxr::transfer

// The manual screen as a user works it: the real main window and widgets (offscreen), the real
// controller, agents and library, and hxrterm serving a file tree over TCP on 127.0.0.1 and over
// a pseudo-terminal pair. Keys, clicks, drops and the send-to-folder dialog go through Qt.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDirIterator>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include "transfer/core/name_checks.h"
#include "transfer/screens/dialogs/send_folder_dialog.h"
#include "transfer/screens/elements/file_list_box.h"
#include "transfer/screens/elements/image_button.h"
#include "transfer/screens/elements/in_place_edit.h"
#include "transfer/screens/manual/manual_screen.h"
#include "transfer/screens/model/manual_screen_model.h"
#include "transfer/screens/shell/launcher_screen.h"
#include "transfer_manual_screen/manual_fixture.h"
#include "transfer_runs/runs_fixture.h"
#include "transfer_shell/shell_fixture.h"

namespace hxr::transfer {
namespace {

namespace fs = std::filesystem;
using manual_test::ReadAll;
using manual_test::WriteFile;
using runs_test::SerialLink;
using runs_test::Terminal;
using view_test::ServeFor;

// Upper bound in milliseconds for the slow steps: connecting, serial transfers and noticing a
// killed terminal. It has to stay well above the 10 s the watch may need.
constexpr int kLongWaitMs = 40000;

// The helpers build on each other in a fixed order. ServeTcp or ServeSerial starts hxrterm and
// fills destination_, OpenManualScreen puts that into the settings and sets screen_, and Connect
// then needs both the screen and the terminal. Files belong in the trees before the step that
// lists them.
class ManualUserTest : public test::ShellTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        for (const char* sub : {"pc", "term", "drop", "ports"}) QDir().mkpath(Path(sub));
        // Held in a member so that HXR_PORT_DIR stays set for the whole test and not just for
        // SetUp. It names the same folder ServeSerial gives to SerialLink.
        ports_ = std::make_unique<sio_test::ScopedEnv>("HXR_PORT_DIR", Path("ports").toStdString());
    }
    // The shell goes down first, while its peer still exists. The link goes last, because a serial
    // terminal was started on one of its ports.
    void TearDown() override {
        ShellTest::TearDown();
        terminal_.reset();
        link_.reset();
    }

    QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    QString Pc(const QString& name) const { return Path("pc") + u'/' + name; }
    QString Term(const QString& name) const { return Path("term") + u'/' + name; }

    // hxrterm serving the tree over TCP, the manual block's only destination.
    void ServeTcp() {
        // The port is chosen before the process starts because hxrterm's command line and
        // destination_ must carry the same number.
        const int port = tooltest::FreePort();
        terminal_ = std::make_unique<Terminal>(
            std::vector<std::string>{"serve", "tcp:" + std::to_string(port), "--root",
                                     Path("term").toStdString(), "--name", "HT-M"},
            fs::path(dir_.path().toStdString()), "hxrterm");
        // Without this wait a test could press Connect before hxrterm listens.
        ASSERT_TRUE(tooltest::WaitListening(port)) << terminal_->Err();
        destination_ = runs_test::Tcp(port, kCradleWireless);
    }
    // hxrterm serving the tree over a serial link of two pseudo-terminals.
    void ServeSerial() {
        // The link has to exist before the terminal, whose arguments contain link_->term_port().
        // The PC side uses the other end, pc_com().
        link_ = std::make_unique<SerialLink>(fs::path(Path("ports").toStdString()), 5);
        ASSERT_TRUE(link_->ok());
        terminal_ = std::make_unique<Terminal>(
            std::vector<std::string>{"serve", link_->term_port(), "--root",
                                     Path("term").toStdString(), "--name", "HT-S"},
            fs::path(dir_.path().toStdString()), "hxrterm");
        // There is no TCP port to probe here, so readiness is taken from the terminal process
        // itself.
        ASSERT_TRUE(runs_test::WaitServing(*terminal_)) << terminal_->Err();
        destination_ = runs_test::Serial(link_->pc_com());
    }

    // The shell with the manual screen opened from the launcher.
    void OpenManualScreen(int confirm_delete) {
        // destination_ is copied in at this point, so a Serve helper must have run before.
        // recv_dir ends in a slash.
        MakeShell(true, [&](CParamData& d) {
            d.manual.recv_dir = Path("pc") + u'/';
            d.manual.destinations = {destination_};
            d.manual.confirm_delete = confirm_delete;
        });
        Click(Control(0, CLauncherScreen::kManualButton));
        ASSERT_EQ(frame().CurrentScreen(), kScreenManual);
        // The cast gives null if the frame holds another class under this id; every helper below
        // goes through screen_.
        screen_ = qobject_cast<CManualCommDlg*>(frame().ScreenWidget(kScreenManual));
        ASSERT_NE(screen_, nullptr);
        // The focus check in the TCP test needs an active window. The result of the wait is
        // dropped, so a slow activation does not fail here.
        frame().activateWindow();
        (void)QTest::qWaitForWindowActive(&frame());
    }
    CManualTransferModel& model() { return screen_->model(); }
    FileListBox& pc_list() { return screen_->pc_list(); }
    FileListBox& term_list() { return screen_->terminal_list(); }

    // Texts in row order, including the parent item in row 0, so comparing the result also checks
    // the sorting.
    QStringList Items(QListWidget& list) const {
        QStringList out;
        for (int i = 0; i < list.count(); ++i) out.append(list.item(i)->text());
        return out;
    }
    // Nothing in flight: the transfer buttons are back.
    bool Ready() { return screen_->Button(CManualCommDlg::kSendButton)->isEnabled(); }
    // A failed ASSERT in this and the other void helpers leaves only the helper; the test itself
    // runs on with the failure recorded.
    void WaitReady() {
        ASSERT_TRUE(ServeFor([&] { return Ready(); }, kLongWaitMs)) << LogText().toStdString();
    }
    void ClickButton(int id) {
        ImageButton* b = screen_->Button(id);
        ASSERT_NE(b, nullptr);
        // Checked before the click so that a button in the wrong state fails here with its id, and
        // not later as a wait that runs out.
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << id;
        Click(b);
    }
    // Selects the items of `list` with these texts (a click, then Ctrl+clicks).
    void SelectItems(QListWidget& list, const QStringList& texts) {
        list.clearSelection();
        bool first = true;
        for (const QString& text : texts) {
            const auto found = list.findItems(text, Qt::MatchExactly);
            // Exactly one match is required: a missing name would leave no item to click, and a
            // duplicate would make the choice ambiguous.
            ASSERT_EQ(found.size(), 1) << text.toStdString();
            // visualItemRect is in viewport coordinates, which is why the click goes to the
            // viewport and not to the list. The first click is plain and the following ones hold
            // Ctrl, so they add to the selection.
            const QRect at = list.visualItemRect(found.front());
            QTest::mouseClick(list.viewport(), Qt::LeftButton,
                              first ? Qt::KeyboardModifiers{} : Qt::ControlModifier, at.center());
            first = false;
        }
    }
    // A key, and the notice it posts.
    void Key(QWidget& w, Qt::Key key) {
        QTest::keyClick(&w, key);
        // Runs the posted notice before returning. The tests look at the PC folder straight after
        // a key and rely on this.
        QCoreApplication::processEvents();
    }
    void Connect() {
        ClickButton(CManualCommDlg::kConnectButton);
        // Both conditions matter: the send button shows that nothing is in flight, the enabled
        // terminal list that the connection stands.
        ASSERT_TRUE(ServeFor([&] { return Ready() && term_list().isEnabled(); }, kLongWaitMs))
            << LogText().toStdString() << terminal_->Err();
    }

    // Answers the next send-to-folder dialog from inside its loop: `text` and "送信".
    void AnswerFolderDialog(const QString& text) {
        // Call this before the click or drop that opens the dialog. That call does not return
        // until the dialog closes, so the answer has to come from a timer running in the dialog's
        // own event loop.
        auto* timer = new QTimer(screen_);
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, text] {
            // Null both when no modal widget is up and when it is some other dialog; in either
            // case the next tick, 20 ms later, tries again.
            auto* dialog = qobject_cast<CSelectDirDlg*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            // Stopped before the button is clicked, so one call answers one dialog. deleteLater is
            // used because the timer's own signal is still being handled.
            timer->stop();
            timer->deleteLater();
            // The dialog's children are found by object name, which is the control id written as a
            // decimal string; "1" below is the button that accepts.
            auto* edit =
                dialog->findChild<QLineEdit*>(QString::number(CSelectDirDlg::kFolderEditId));
            edit->setText(text);
            dialog->findChild<QPushButton*>(QStringLiteral("1"))->click();
        });
        timer->start();
    }
    // Renames through the in-place box: F2 on the selected item, the text, then Enter.
    void RenameTo(FileListBox& list, const QString& text) {
        Key(list, Qt::Key_F2);
        ASSERT_TRUE(ServeFor([&] { return screen_->rename_edit().isVisible(); }, 5000));
        InPlaceEdit& edit = screen_->rename_edit();
        // Selecting everything makes the typed text replace the old name; otherwise it would be
        // inserted into it.
        edit.selectAll();
        QTest::keyClicks(&edit, text);
        Key(edit, Qt::Key_Return);
        // The box has to close for a refused name too, since the a/b.txt rename also comes through
        // here.
        ASSERT_TRUE(ServeFor([&] { return !screen_->rename_edit().isVisible(); }, 5000));
    }
    void Drop(const QStringList& paths) {
        // The events keep just a pointer to the data, so it must live until the drop has been
        // handled and is deleted after that.
        auto* mime = new QMimeData;
        QList<QUrl> urls;
        for (const QString& p : paths) urls.append(QUrl::fromLocalFile(p));
        mime->setUrls(urls);
        const QPointF at(400, 300);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, mime, Qt::LeftButton, {});
        QApplication::sendEvent(screen_, &enter);
        // The drag must be accepted on entry, as a real drop follows only an accepted drag.
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, mime, Qt::LeftButton, {});
        QApplication::sendEvent(screen_, &drop);
        delete mime;
    }

    // Declared first and so destroyed last among these members: the file trees outlive the
    // terminal and the link that use them.
    QTemporaryDir dir_;
    std::unique_ptr<sio_test::ScopedEnv> ports_;
    std::unique_ptr<SerialLink> link_;
    std::unique_ptr<Terminal> terminal_;
    TransDestination destination_;
    // Null until OpenManualScreen has run. The widget comes from the frame and is not deleted
    // here.
    CManualCommDlg* screen_ = nullptr;
};

// One long session in which each step works on the files the previous ones left, so moving or
// removing a step changes the later lists and the final tree.
TEST_F(ManualUserTest, WorksATerminalOverTcpAndNoticesWhenItVanishes) {
    ASSERT_TRUE(WriteFile(Term("sub/deep.txt"), "deep"));
    ASSERT_TRUE(WriteFile(Term("t1.txt"), "terminal one"));
    ASSERT_TRUE(WriteFile(Term("t2.txt"), "terminal two"));
    ASSERT_TRUE(WriteFile(Term("gone.txt"), "to delete"));
    ASSERT_TRUE(WriteFile(Pc("p1.txt"), "pc one"));
    ASSERT_TRUE(WriteFile(Pc("p2.bin"), QByteArray(200000, '\x95')));
    // The PC copies differ in content from the terminal's t1.txt and t2.txt, which lets the
    // receive step tell an overwritten file from a kept one.
    ASSERT_TRUE(WriteFile(Pc("t1.txt"), "older pc copy"));
    ASSERT_TRUE(WriteFile(Pc("t2.txt"), "pc copy kept"));
    ASSERT_TRUE(WriteFile(Path("drop/d1.txt"), "dropped one"));
    ServeTcp();
    OpenManualScreen(1);
    EXPECT_FALSE(term_list().isEnabled());
    EXPECT_FALSE(screen_->Button(CManualCommDlg::kSendButton)->isEnabled());
    Connect();
    EXPECT_TRUE(screen_->Button(CManualCommDlg::kDisconnectButton)->isVisible());
    EXPECT_FALSE(screen_->Button(CManualCommDlg::kConnectButton)->isVisible());
    // At the root the first row is Text(8501), followed by the folder with its trailing backslash
    // and then the files. Inside sub the first row is Text(8500).
    EXPECT_EQ(Items(term_list()),
              (QStringList{Text(8501), "sub\\", "gone.txt", "t1.txt", "t2.txt"}));

    // Into a folder with Enter, back with Backspace.
    SelectItems(term_list(), {"sub\\"});
    Key(term_list(), Qt::Key_Return);
    ASSERT_TRUE(ServeFor([&] { return Items(term_list()).contains("deep.txt") && Ready(); }));
    EXPECT_EQ(model().terminal_folder(), QStringLiteral("\\sub\\"));
    EXPECT_EQ(Items(term_list()).front(), Text(8500));
    // Key sends to the widget directly and would work without focus, so this check alone shows
    // that a user could press Backspace right away.
    EXPECT_EQ(term_list().window()->focusWidget(), &term_list());
    Key(term_list(), Qt::Key_Backspace);
    ASSERT_TRUE(ServeFor([&] { return Items(term_list()).contains("t1.txt") && Ready(); }));

    // Two files sent, then one into a new folder.
    SelectItems(pc_list(), {"p1.txt", "p2.bin"});
    ClickButton(CManualCommDlg::kSendButton);
    // p2.bin is the second of the two files, and Ready() confirms that nothing is still running
    // when the contents are compared.
    ASSERT_TRUE(ServeFor([&] { return Items(term_list()).contains("p2.bin") && Ready(); }));
    EXPECT_EQ(ReadAll(Term("p1.txt")), ReadAll(Pc("p1.txt")));
    EXPECT_EQ(ReadAll(Term("p2.bin")), ReadAll(Pc("p2.bin")));
    SelectItems(pc_list(), {"p1.txt"});
    AnswerFolderDialog(QStringLiteral("newdir"));
    ClickButton(CManualCommDlg::kSendToFolderButton);
    ASSERT_TRUE(ServeFor([&] { return Items(term_list()).contains("newdir\\") && Ready(); }));
    EXPECT_EQ(ReadAll(Term("newdir/p1.txt")), "pc one");

    // A dropped file into a named folder.
    AnswerFolderDialog(QStringLiteral("newdir"));
    Drop({Path("drop/d1.txt"), Path("drop")});
    WaitReady();
    // Ready() may already hold before the transfer starts, so the file itself is waited for as
    // well.
    ASSERT_TRUE(ServeFor([&] { return QFile::exists(Term("newdir/d1.txt")) && Ready(); }));
    EXPECT_EQ(ReadAll(Term("newdir/d1.txt")), "dropped one");

    // Receive: t1 overwritten (Yes), t2 kept (No).
    SelectItems(term_list(), {"t1.txt", "t2.txt"});
    // Box answers are queued before the click, in the order the questions come.
    boxes().Expect(kIdYes, TextF(7016, {"t1.txt"}));
    boxes().Expect(kIdNo, TextF(7016, {"t2.txt"}));
    ClickButton(CManualCommDlg::kReceiveButton);
    WaitReady();
    ASSERT_TRUE(ServeFor([&] { return ReadAll(Pc("t1.txt")) == "terminal one"; }));
    EXPECT_EQ(ReadAll(Pc("t2.txt")), "pc copy kept");

    // Renames: a slash is refused on the terminal, an existing name on the PC.
    SelectItems(term_list(), {"t2.txt"});
    boxes().Expect(kIdOk, Text(kMsgBadFileName));
    RenameTo(term_list(), QStringLiteral("a/b.txt"));
    EXPECT_TRUE(QFile::exists(Term("t2.txt")));
    SelectItems(term_list(), {"t2.txt"});
    RenameTo(term_list(), QStringLiteral("renamed.txt"));
    ASSERT_TRUE(ServeFor([&] { return Items(term_list()).contains("renamed.txt") && Ready(); }));
    EXPECT_EQ(ReadAll(Term("renamed.txt")), "terminal two");
    SelectItems(pc_list(), {"p1.txt"});
    // T2.TXT differs from the existing t2.txt by case alone, so the refusal must ignore case. The
    // box shows the system's own text for EEXIST.
    boxes().Expect(kIdOk, QString::fromLocal8Bit(std::strerror(EEXIST)));
    RenameTo(pc_list(), QStringLiteral("T2.TXT"));
    EXPECT_EQ(ReadAll(Pc("p1.txt")), "pc one");
    EXPECT_EQ(ReadAll(Pc("t2.txt")), "pc copy kept");
    SelectItems(pc_list(), {"p1.txt"});
    RenameTo(pc_list(), QStringLiteral("p1-renamed.txt"));
    EXPECT_EQ(ReadAll(Pc("p1-renamed.txt")), "pc one");
    EXPECT_TRUE(Items(pc_list()).contains("p1-renamed.txt"));

    // Deletes with ConfirmDelete 1; the parent item alone does nothing.
    SelectItems(term_list(), {Text(8501)});
    Key(term_list(), Qt::Key_Delete);
    SelectItems(term_list(), {"gone.txt"});
    // Two boxes are expected for one delete: the question, answered Yes, then a notice closed with
    // OK.
    boxes().Expect(kIdYes, Text(193));
    boxes().Expect(kIdOk, Text(126));
    Key(term_list(), Qt::Key_Delete);
    ASSERT_TRUE(ServeFor([&] { return !Items(term_list()).contains("gone.txt") && Ready(); }));
    EXPECT_FALSE(QFile::exists(Term("gone.txt")));
    SelectItems(pc_list(), {"p2.bin"});
    boxes().Expect(kIdYes, Text(193));
    boxes().Expect(kIdOk, Text(126));
    Key(pc_list(), Qt::Key_Delete);
    EXPECT_FALSE(QFile::exists(Pc("p2.bin")));
    // And with ConfirmDelete 0: no questions.
    doc().data().manual.confirm_delete = 0;
    // The setting was changed in the live document, so it must take effect without reopening the
    // screen.
    SelectItems(term_list(), {"renamed.txt"});
    Key(term_list(), Qt::Key_Delete);
    ASSERT_TRUE(ServeFor([&] { return !Items(term_list()).contains("renamed.txt") && Ready(); }));
    ServeFor([] { return false; }, 100);  // a box, had one come, would be recorded meanwhile

    // The terminal's tree as expected.
    QStringList tree;
    for (QDirIterator it(Path("term"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        tree.append(QDir(Path("term")).relativeFilePath(it.next()));
    }
    // QDirIterator promises no order, so the paths are sorted before the comparison.
    tree.sort();
    EXPECT_EQ(tree, (QStringList{"newdir/d1.txt", "newdir/p1.txt", "p1.txt", "p2.bin",
                                 "sub/deep.txt", "t1.txt"}));

    // The terminal goes away: the watch finds it within its 10 s and the screen is idle again.
    boxes().Expect(kIdOk, Text(7028));
    // The box is expected before the kill because the watch may report the loss at any moment
    // afterwards.
    terminal_->Kill();
    ASSERT_TRUE(ServeFor(
        [&] { return screen_->Button(CManualCommDlg::kConnectButton)->isVisible(); }, kLongWaitMs))
        << LogText().toStdString();
    // Connect shows as the link ends; the worker may still be ending then.
    ServeFor([&] {
        // The result of this wait is not checked; the expectations below repeat its conditions and
        // show which one failed.
        return view().GetCommMode() == kCommIdle &&
               !screen_->Button(CManualCommDlg::kSendButton)->isEnabled();
    });
    EXPECT_EQ(view().GetCommMode(), kCommIdle);
    EXPECT_FALSE(term_list().isEnabled());
    EXPECT_FALSE(screen_->Button(CManualCommDlg::kSendButton)->isEnabled());
    EXPECT_TRUE(screen_->destination_list().isEnabled());
}

// The same send and receive over the serial link, ending with a disconnect by the user. Unlike the
// lost terminal, this expects no box.
TEST_F(ManualUserTest, WorksATerminalOverASerialLink) {
    ASSERT_TRUE(WriteFile(Term("from-term.txt"), "serial bytes"));
    ASSERT_TRUE(WriteFile(Pc("to-term.bin"), QByteArray(30000, '\x5c')));
    ServeSerial();
    OpenManualScreen(0);
    Connect();
    EXPECT_EQ(Items(term_list()), (QStringList{Text(8501), "from-term.txt"}));
    SelectItems(pc_list(), {"to-term.bin"});
    ClickButton(CManualCommDlg::kSendButton);
    ASSERT_TRUE(ServeFor([&] { return Items(term_list()).contains("to-term.bin") && Ready(); },
                         kLongWaitMs));
    EXPECT_EQ(ReadAll(Term("to-term.bin")), ReadAll(Pc("to-term.bin")));
    SelectItems(term_list(), {"from-term.txt"});
    ClickButton(CManualCommDlg::kReceiveButton);
    // The received file has to appear in the PC list without any refresh from the test.
    ASSERT_TRUE(ServeFor([&] { return Items(pc_list()).contains("from-term.txt") && Ready(); },
                         kLongWaitMs));
    EXPECT_EQ(ReadAll(Pc("from-term.txt")), "serial bytes");
    ClickButton(CManualCommDlg::kDisconnectButton);
    ASSERT_TRUE(ServeFor(
        [&] { return screen_->Button(CManualCommDlg::kConnectButton)->isVisible(); }, kLongWaitMs));
    EXPECT_EQ(view().GetCommMode(), kCommIdle);
}

}  // namespace
}  // namespace hxr::transfer

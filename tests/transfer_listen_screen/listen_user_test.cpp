// Listening as a user does it, on the real widgets with the real controller, agents and hxrterm:
// from the launcher to the listen screen, the settings typed and saved, Start, terminals that
// call (over a pseudo-terminal serial link, and over TCP where the PC calls the waiting
// terminal), the files where they belong, the launcher's status, Stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/scoped_env.h"
#include "transfer/screens/elements/color_label.h"
#include "transfer/screens/model/manual_screen_model.h"
#include "transfer/screens/shell/launcher_screen.h"
#include "transfer_listen_screen/listen_fixture.h"
#include "transfer_runs/runs_fixture.h"
#include "transfer_view/view_fixture.h"

namespace hxr::transfer {
namespace {

namespace fs = std::filesystem;
using listen_test::ListenScreenTest;
using runs_test::SerialLink;
using runs_test::Terminal;
using view_test::ServeFor;

// Plays whole sessions between the listen screen and hxrterm, which runs as a separate process,
// and compares the transferred files byte for byte. The helpers follow a session's order:
// SetUpOnScreen types and saves the settings, StartOnScreen waits until the screen listens,
// RunTerminal makes a call, and LauncherThenStop ends the session. MakeListen has to come first,
// because Root() is the shell's own folder and the in, out and term folders lie beneath it.
// Waiting is done with ServeFor, since the window thread must go on handling the controller's
// messages while a terminal is at work.
class ListenUserTest : public ListenScreenTest {
  protected:
    fs::path Root() const { return fs::path(shell_->dir.path().toStdString()); }

    // The launcher's Listen button, then the folders, policy 1, one subfolder per terminal, and
    // the destination row `row` checked; Save.
    void SetUpOnScreen(int row) {
        Click(Control(kScreenLauncher, CLauncherScreen::kListenButton));
        ASSERT_EQ(frame().CurrentScreen(), kScreenListen);
        fs::create_directories(Root() / "in");
        fs::create_directories(Root() / "out");
        Type(CListenCommDlg::kRecvEdit, runs_test::Q(Root() / "in"));
        Type(CListenCommDlg::kSendEdit, runs_test::Q(Root() / "out"));
        Click(Listen(CListenCommDlg::kRenameRadio));
        // A click flips the box and the row's check mark, so the stored values must start at 0;
        // that is why the tests that use this helper pass rows with selected 0.
        Click(Listen(CListenCommDlg::kSubfolderBox));
        QTreeWidget& list = screen().list();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualItemRect(list.topLevelItem(row)).center());
        ASSERT_TRUE(model().rows()[static_cast<size_t>(row)].checked);
        Click(Listen(CListenCommDlg::kSaveButton));
        ASSERT_FALSE(doc().IsModified());
        const CListenCommParam stored = Stored();
        // The folder was typed without a trailing separator and is stored with one, as in "in"
        // becoming "in/".
        EXPECT_EQ(stored.recv_dir, runs_test::Q(Root() / "in") + u'/');
        EXPECT_EQ(stored.send_dir, runs_test::Q(Root() / "out") + u'/');
        EXPECT_EQ(stored.same_file_policy, 1);
        EXPECT_EQ(stored.exist_sub_recv_dir, 1);
        EXPECT_EQ(stored.destinations[static_cast<size_t>(row)].selected, 1);
        EXPECT_TRUE(SettingsText().contains(QStringLiteral("GetSameFile=1")));
    }
    void StartOnScreen() {
        // Forgets the pictures shown so far, so that arts_ afterwards holds just the sequence of
        // this start.
        arts_.clear();
        Click(Listen(CListenCommDlg::kStartButton));
        ASSERT_TRUE(ServeFor([&] { return model().StateArt() == CListenCommModel::kArtListening; }))
            << LogText().toStdString();
        EXPECT_TRUE(Listen(CListenCommDlg::kStopButton)->isVisible());
        EXPECT_FALSE(Listen(CListenCommDlg::kStartButton)->isVisible());
    }
    // Runs hxrterm to its end while the window thread goes on serving.
    int RunTerminal(std::vector<std::string> args, const std::string& tag) {
        Terminal t(args, Root() / "term", tag);
        // Blocking on the process would stall the PC's side of the transfer, so events are served
        // until it ends. After 60 seconds it is killed, and the result is -1 with a recorded
        // failure.
        if (!ServeFor([&] { return t.Ended(); }, 60000)) {
            t.Kill();
            ADD_FAILURE() << tag << " did not end: " << t.Err();
            return -1;
        }
        // A status other than 0 fails the test here, so callers may ignore the returned value.
        EXPECT_EQ(t.status(), 0) << tag << ": " << t.Err() << "\n" << LogText().toStdString();
        return t.status();
    }
    // The launcher says the PC listens; back on the listen screen Stop returns to idle.
    void LauncherThenStop() {
        // Nothing is unsaved at this point, so Top leaves without a question, and the listening
        // goes on behind the launcher.
        Click(Listen(CListenCommDlg::kTopButton));
        ASSERT_EQ(frame().CurrentScreen(), kScreenLauncher);
        EXPECT_TRUE(
            ServeFor([&] { return frame().launcher_screen().status_box().text() == Text(6006); }));
        Click(Control(kScreenLauncher, CLauncherScreen::kListenButton));
        ASSERT_EQ(frame().CurrentScreen(), kScreenListen);
        Click(Listen(CListenCommDlg::kStopButton));
        // The picture and the communication mode are awaited one after the other, since the screen
        // showing idle does not by itself prove that the view's mode is idle as well.
        ASSERT_TRUE(ServeFor([&] { return model().StateArt() == CListenCommModel::kArtIdle; }));
        EXPECT_TRUE(ServeFor([&] { return view().GetCommMode() == kCommIdle; }));
        EXPECT_TRUE(Listen(CListenCommDlg::kStartButton)->isVisible());
        EXPECT_TRUE(Listen(CListenCommDlg::kStartButton)->isEnabled());
    }
    void WriteTerminalFiles() {
        fs::create_directories(Root() / "term");
        // The two files differ in length, so a mix-up between them shows when the stored bytes are
        // compared.
        tooltest::WriteFile(Root() / "term" / "a1.txt", tooltest::RandomBytes(70000, 1));
        tooltest::WriteFile(Root() / "term" / "a2.txt", tooltest::RandomBytes(3000, 2));
    }
    std::string Bytes(const fs::path& p) const { return tooltest::ReadFile(p); }
};

// Sends two files to the same name and fetches one, with one call for each transfer. This shows
// policy 1, the subfolder per terminal and the send folder working together in a single listening
// session.
TEST_F(ListenUserTest, OverASerialLinkTheReceiveFolderGetsBothFilesAndTheTerminalItsFile) {
    MakeListen({listen_test::Row("USB(COM9)", kCradleUsb, 0, 9),
                listen_test::Row("COM1", kCradleCom, 0, 1)});
    // The agents started from here on find the test's ports.
    fs::create_directories(Root() / "ports");
    // Set before Start, because a process takes over its environment when it is started. The guard
    // lives until the end of the test and so covers the agents' whole run.
    sio_test::ScopedEnv ports("HXR_PORT_DIR", (Root() / "ports").string());
    SerialLink link(Root() / "ports", 1);
    ASSERT_TRUE(link.ok());
    WriteTerminalFiles();
    // Row 1 is COM1, which matches port 1 of the serial link. The USB row stays unchecked.
    SetUpOnScreen(1);
    // Written after SetUpOnScreen, which creates the out folder.
    tooltest::WriteFile(Root() / "out" / "down.txt", tooltest::RandomBytes(20000, 3));
    StartOnScreen();
    // Connecting, then listening.
    const auto connecting = std::find(arts_.begin(), arts_.end(), CListenCommModel::kArtConnecting);
    EXPECT_NE(connecting, arts_.end());
    // Both positions are iterators into arts_, so the smaller one is the picture that was shown
    // first.
    EXPECT_LT(connecting, std::find(arts_.begin(), arts_.end(), CListenCommModel::kArtListening));

    const std::vector<std::string> call = {"call", link.term_port(), "--name",
                                           "HT1",  "--timeout",      "10"};
    auto with = [&](std::vector<std::string> words) {
        std::vector<std::string> args = call;
        args.insert(args.end(), words.begin(), words.end());
        return args;
    };
    RunTerminal(with({"put", "a1.txt", "\\a.txt"}), "put1");
    // The same target name as in the first call. Policy 1 keeps a.txt with the bytes of a1.txt and
    // stores this file beside it as a~1.txt.
    RunTerminal(with({"put", "a2.txt", "\\a.txt"}), "put2");
    RunTerminal(with({"get", "\\down.txt", "got.txt"}), "get");
    // The terminal can be finished before the PC has put the file in place, so the test waits for
    // the last stored name before it compares. The folder HT1 comes from the terminal's --name.
    ASSERT_TRUE(ServeFor([&] { return fs::exists(Root() / "in" / "HT1" / "a~1.txt"); }))
        << LogText().toStdString();
    EXPECT_EQ(Bytes(Root() / "in" / "HT1" / "a.txt"), Bytes(Root() / "term" / "a1.txt"));
    EXPECT_EQ(Bytes(Root() / "in" / "HT1" / "a~1.txt"), Bytes(Root() / "term" / "a2.txt"));
    EXPECT_EQ(Bytes(Root() / "term" / "got.txt"), Bytes(Root() / "out" / "down.txt"));
    LauncherThenStop();

    // The manual screen opened on that receive folder lists them.
    doc().data().manual.recv_dir = runs_test::Q(Root() / "in" / "HT1") + u'/';
    view().ShowScreen(kScreenManual);
    const QStringList files = static_cast<CManualTransferModel&>(view().manual()).pc_files();
    EXPECT_TRUE(files.contains(QStringLiteral("a.txt"))) << files.join(u' ').toStdString();
    EXPECT_TRUE(files.contains(QStringLiteral("a~1.txt"))) << files.join(u' ').toStdString();
}

TEST_F(ListenUserTest, OverTcpThePcCallsTheWaitingTerminal) {
    const int port = testsupport::FreePort();
    TransDestination wireless = listen_test::Row("127.0.0.1", kCradleWireless, 0, port);
    std::snprintf(wireless.ht.ip_address, sizeof wireless.ht.ip_address, "127.0.0.1");
    // With socket_server_mode 0 the PC does not open a port for the terminal but connects to the
    // one on which the terminal waits.
    MakeListen({wireless}, [](CParamData& d) { d.listen.socket_server_mode = 0; });
    WriteTerminalFiles();
    SetUpOnScreen(0);
    // The terminal waits first: the PC's listening calls it as it starts.
    Terminal t({"call", "tcp:127.0.0.1:" + std::to_string(port), "--wait", "--name", "HT2",
                "--timeout", "30", "put", "a1.txt", "\\a.txt"},
               Root() / "term", "wait");
    // Start may be clicked only when the terminal is ready to be called, which its error output
    // announces. An early end also stops the wait, so a broken terminal is reported at once and
    // not after 20 seconds.
    ASSERT_TRUE(ServeFor(
        [&] { return t.Ended() || t.Err().find("waits for the PC") != std::string::npos; }, 20000));
    ASSERT_FALSE(t.Ended()) << t.Err();
    Click(Listen(CListenCommDlg::kStartButton));
    // The terminal's end is the sign that the call took place; the listening picture is not
    // awaited here.
    ASSERT_TRUE(ServeFor([&] { return t.Ended(); })) << t.Err() << LogText().toStdString();
    EXPECT_EQ(t.status(), 0) << t.Err();
    ASSERT_TRUE(ServeFor([&] { return fs::exists(Root() / "in" / "HT2" / "a.txt"); }))
        << LogText().toStdString();
    EXPECT_EQ(Bytes(Root() / "in" / "HT2" / "a.txt"), Bytes(Root() / "term" / "a1.txt"));
    LauncherThenStop();
}

// Here the end of a real call triggers the exit, with one selected destination and no pop-up open.
// The folders are the ones from MakeListen, without a subfolder per terminal, so the file lands
// directly in recv although the terminal calls itself HT3.
TEST_F(ListenUserTest, WithAutoExitTheEndOfACommunicationClosesTheProgram) {
    const int port = testsupport::FreePort();
    MakeListen({view_test::LoopbackDestination(port)},
               [](CParamData& d) { d.listen.auto_exit_on_listening = 1; });
    WriteTerminalFiles();
    ShowListen();
    StartOnScreen();
    RunTerminal({"call", "tcp:127.0.0.1:" + std::to_string(port), "--name", "HT3", "--timeout",
                 "10", "put", "a2.txt", "\\a.txt"},
                "exit");
    // No question: the program leaves on its own, and the file is stored.
    ASSERT_TRUE(ServeFor([&] { return !frame().isVisible(); })) << LogText().toStdString();
    EXPECT_EQ(view().GetCommMode(), kCommIdle);
    EXPECT_EQ(Bytes(Root() / "recv" / "a.txt"), Bytes(Root() / "term" / "a2.txt"));
}

// The option is refused both for serve and for a call over a serial port. In each case hxrterm
// must end with status 2 and name --wait in its error output.
TEST_F(ListenUserTest, WaitBelongsToCallOverTcp) {
    // The shell is needed here just for its folder, which Root() returns; nothing listens in this
    // test.
    MakeListen({});
    fs::create_directories(Root() / "term");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"serve", "tcp:1", "--root", ".", "--wait"},
          std::vector<std::string>{"call", "com:3", "--wait", "ls", "\\"}}) {
        Terminal t(args, Root() / "term", "usage");
        ASSERT_TRUE(ServeFor([&] { return t.Ended(); }, 20000));
        EXPECT_EQ(t.status(), 2) << args[0] << ": " << t.Err();
        EXPECT_NE(t.Err().find("--wait"), std::string::npos) << t.Err();
    }
}

}  // namespace
}  // namespace hxr::transfer

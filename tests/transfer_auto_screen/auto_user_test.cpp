// The automatic screen as a user works it: the real main window and widgets (offscreen), the
// painted tabs with their pages, and the connect test with the real controller, agents and
// library against hxrterm serving a file tree over TCP on 127.0.0.1.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <fstream>

#include "transfer/screens/auto/auto_screen.h"
#include "transfer/screens/auto/painted_tabs.h"
#include "transfer/screens/elements/colorref.h"
#include "transfer/screens/elements/image_button.h"
#include "transfer/screens/model/auto_screen_model.h"
#include "transfer_runs/runs_fixture.h"
#include "transfer_shell/shell_fixture.h"
#include "transfer_view/view_fixture.h"

namespace hxr::transfer {
namespace {

namespace fs = std::filesystem;
using runs_test::Terminal;
using view_test::ServeFor;

constexpr int kLongWaitMs = 60000;

CFileCmd Command(int kind, const char* pc, const char* terminal) {
    CFileCmd cmd;
    cmd.kind = kind;
    cmd.local_file_name = QString::fromUtf8(pc);
    cmd.remote_file_name = QString::fromUtf8(terminal);
    return cmd;
}

class AutoUserTest : public test::ShellTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        for (const char* sub : {"in", "out", "term", "ports"}) QDir().mkpath(Path(sub));
        // The agents started from here on find the test's ports.
        ports_ = std::make_unique<sio_test::ScopedEnv>("HXR_PORT_DIR", Path("ports").toStdString());
    }
    void TearDown() override {
        ShellTest::TearDown();
        terminal_.reset();
        link_.reset();
    }
    QString Path(const char* name) const { return root_.filePath(QString::fromUtf8(name)); }
    fs::path File(const char* folder, const char* name) const {
        return fs::path(Path(folder).toStdString()) / name;
    }

    // hxrterm serving "term" over TCP: the setting's only destination.
    void ServeTcp() {
        const int port = tooltest::FreePort();
        terminal_ = std::make_unique<Terminal>(
            std::vector<std::string>{"serve", "tcp:" + std::to_string(port), "--root",
                                     Path("term").toStdString(), "--name", "HT-A"},
            fs::path(root_.path().toStdString()), "hxrterm");
        ASSERT_TRUE(tooltest::WaitListening(port)) << terminal_->Err();
        destination_ = runs_test::Tcp(port, kCradleWireless);
    }
    // hxrterm serving "term" over a serial link of two pseudo-terminals.
    void ServeSerial() {
        link_ = std::make_unique<runs_test::SerialLink>(fs::path(Path("ports").toStdString()), 5);
        ASSERT_TRUE(link_->ok());
        terminal_ = std::make_unique<Terminal>(
            std::vector<std::string>{"serve", link_->term_port(), "--root",
                                     Path("term").toStdString(), "--name", "HT-S"},
            fs::path(root_.path().toStdString()), "hxrterm");
        ASSERT_TRUE(runs_test::WaitServing(*terminal_)) << terminal_->Err();
        destination_ = runs_test::Serial(link_->pc_com());
    }
    // The shell with setting 1 holding `commands`, its screen shown.
    void OpenSetting(std::vector<CFileCmd> commands) {
        MakeShell(true, [&](CParamData& d) {
            CAutoCommParam& a = d.auto_comm[0];
            a.recv_dir = Path("in") + u'/';
            a.send_dir = Path("out") + u'/';
            a.destinations = {destination_};
            a.retry_count = 0;
            a.commands = std::move(commands);
        });
        view().ShowScreen(kScreenAuto1);
        screen_ = qobject_cast<CAutoCommDlg*>(frame().ScreenWidget(kScreenAuto1));
        ASSERT_NE(screen_, nullptr);
        QObject::connect(&model(), &CAutoCommModel::changed, &model(), [this] {
            if (arts_.empty() || arts_.back() != model().StateArt()) {
                arts_.push_back(model().StateArt());
            }
            if (Button(CAutoCommDlg::kCutButton)->isVisible() &&
                !Button(CAutoCommDlg::kConnectButton)->isVisible()) {
                cut_seen_ = true;
            }
        });
    }
    CAutoCommModel& model() { return screen_->model(); }
    ImageButton* Button(int id) { return screen_->Button(id); }
    void Press(int id) {
        ImageButton* b = Button(id);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << id;
        Click(b);
    }
    // The run is over and the screen idle again.
    void WaitIdle() {
        ASSERT_TRUE(
            ServeFor([&] { return view().GetCommMode() == kCommIdle && model().ConnectShown(); },
                     kLongWaitMs))
            << LogText().toStdString();
        EXPECT_TRUE(Button(CAutoCommDlg::kConnectButton)->isVisible());
        EXPECT_TRUE(Button(CAutoCommDlg::kConnectButton)->isEnabled());
        EXPECT_FALSE(Button(CAutoCommDlg::kCutButton)->isVisible());
        EXPECT_EQ(model().StateArt(), CAutoCommModel::kArtIdle);
    }

    QTemporaryDir root_;
    std::unique_ptr<sio_test::ScopedEnv> ports_;
    std::unique_ptr<runs_test::SerialLink> link_;
    std::unique_ptr<Terminal> terminal_;
    TransDestination destination_ = view_test::LoopbackDestination(9);
    CAutoCommDlg* screen_ = nullptr;
    std::vector<int> arts_;  // the state pictures shown, without repeats
    bool cut_seen_ = false;  // 1008 shown in place of 1005
};

TEST_F(AutoUserTest, TheTabsShowOnePageAtATimeInsideTheDisplayArea) {
    OpenSetting({});
    frame().activateWindow();
    (void)QTest::qWaitForWindowActive(&frame());
    PaintedTabControl& tabs = screen_->tabs();
    ASSERT_EQ(tabs.bar().count(), 3);
    const QRect area = tabs.rect().adjusted(2, 25, -2, -2);
    auto only_shown = [&](int shown) {
        for (int i = 0; i < 3; ++i) {
            QWidget* page = tabs.Page(i);
            EXPECT_EQ(tabs.bar().tabText(i), Text(CAutoCommDlg::kFirstTabText + i));
            EXPECT_EQ(page->geometry(), area) << i;
            EXPECT_EQ(page->isVisible(), i == shown) << i;
            EXPECT_EQ(page->isEnabled(), i == shown) << i;
        }
    };
    only_shown(0);
    QTest::mouseClick(&tabs.bar(), Qt::LeftButton, {}, tabs.bar().tabRect(2).center());
    EXPECT_EQ(model().CurrentTab(), CAutoCommModel::kCommandsTab);
    only_shown(2);
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == tabs.Page(2) || tabs.Page(2)->isAncestorOf(focus));

    // The painted faces: the selected tab in the face colour, the others darker.
    const QImage bar = tabs.bar().grab().toImage();
    const QRect selected = tabs.bar().tabRect(2);
    const QRect other = tabs.bar().tabRect(0);
    EXPECT_EQ(bar.pixelColor(selected.left() + 2, selected.top() + 4), FromColorRef(kTabFace));
    EXPECT_EQ(bar.pixelColor(other.left() + 2, other.bottom() - 2),
              FromColorRef(kTabFace - kTabShade));

    // Showing the screen again loads the setting and goes back to the first tab.
    view().ShowScreen(kScreenLauncher);
    view().ShowScreen(kScreenAuto1);
    only_shown(0);
}

TEST_F(AutoUserTest, TestModeControlsOnlyWithTestMode) {
    OpenSetting({});
    const int ids[] = {CAutoCommDlg::kRepeatBox, CAutoCommDlg::kIntervalCaption,
                       CAutoCommDlg::kIntervalEdit};
    for (int id : ids) EXPECT_FALSE(Control(kScreenAuto1, id)->isVisible()) << id;
    doc().data().test_mode = 1;
    view().ShowScreen(kScreenLauncher);
    view().ShowScreen(kScreenAuto1);
    for (int id : ids) EXPECT_TRUE(Control(kScreenAuto1, id)->isVisible()) << id;
    Click(Control(kScreenAuto1, CAutoCommDlg::kRepeatBox));
    auto* interval = Control<QLineEdit>(kScreenAuto1, CAutoCommDlg::kIntervalEdit);
    interval->selectAll();
    QTest::keyClicks(interval, QStringLiteral("x250999"));
    EXPECT_TRUE(model().TestRepeat());
    EXPECT_EQ(interval->text(), QStringLiteral("25099"));  // digits only, five at most
    EXPECT_EQ(model().TestInterval(), 25099);
}

class AutoRunTest : public AutoUserTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AutoRunTest, TheConnectTestRunsTheCommandsOnTheTerminal) {
    if (GetParam()) {
        ServeSerial();
    } else {
        ServeTcp();
    }
    if (HasFatalFailure()) return;
    tooltest::WriteFile(File("out", "up.bin"), tooltest::RandomBytes(70000, 1));
    tooltest::WriteFile(File("term", "down.bin"), tooltest::RandomBytes(30000, 2));
    OpenSetting(
        {Command(kCmdSend, "up.bin", "\\up.bin"), Command(kCmdReceive, "down.bin", "\\down.bin")});
    Press(CAutoCommDlg::kConnectButton);
    EXPECT_FALSE(Button(CAutoCommDlg::kConnectButton)->isEnabled());
    ASSERT_TRUE(ServeFor([&] { return cut_seen_; }, kLongWaitMs)) << LogText().toStdString();
    WaitIdle();
    EXPECT_EQ(tooltest::ReadFile(File("term", "up.bin")),
              tooltest::ReadFile(File("out", "up.bin")));
    EXPECT_EQ(tooltest::ReadFile(File("in", "down.bin")),
              tooltest::ReadFile(File("term", "down.bin")));
    // Connecting, communicating, idle.
    const auto at = [&](int art) { return std::find(arts_.begin(), arts_.end(), art); };
    ASSERT_NE(at(CAutoCommModel::kArtConnecting), arts_.end());
    ASSERT_NE(at(CAutoCommModel::kArtCommunicating), arts_.end());
    EXPECT_LT(at(CAutoCommModel::kArtConnecting), at(CAutoCommModel::kArtCommunicating));
    EXPECT_EQ(arts_.back(), CAutoCommModel::kArtIdle);
}

INSTANTIATE_TEST_SUITE_P(Links, AutoRunTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Serial" : "Tcp"; });

TEST_F(AutoUserTest, CutEndsALongSend) {
    ServeTcp();
    constexpr std::uintmax_t kBig = std::uintmax_t{1} << 30;
    { std::ofstream(File("out", "big.bin")); }
    fs::resize_file(File("out", "big.bin"), kBig);  // sparse: quick to make, long to send
    OpenSetting({Command(kCmdSend, "big.bin", "\\big.bin")});
    Press(CAutoCommDlg::kConnectButton);
    ASSERT_TRUE(ServeFor([&] { return model().StateArt() == CAutoCommModel::kArtCommunicating; },
                         kLongWaitMs))
        << LogText().toStdString();
    ServeFor([] { return false; }, 300);
    // The cancelled send reports its end as a cut.
    boxes().Expect(kIdOk, Text(9304));
    Press(CAutoCommDlg::kCutButton);
    WaitIdle();
    std::error_code error;
    const std::uintmax_t got = fs::file_size(File("term", "big.bin"), error);
    EXPECT_TRUE(error || got < kBig) << got;
}

}  // namespace
}  // namespace hxr::transfer

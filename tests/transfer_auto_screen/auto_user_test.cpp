// The automatic screen as a user works it: the real main window and widgets (offscreen), the
// painted tabs with their pages, and the connect test with the real controller, agents and
// library against hxrterm serving a file tree over TCP on 127.0.0.1.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/ini_profile.h"
#include "transfer/screens/auto/auto_screen.h"
#include "transfer/screens/auto/command_list_view.h"
#include "transfer/screens/auto/commands_page.h"
#include "transfer/screens/auto/destinations_page.h"
#include "transfer/screens/auto/painted_tabs.h"
#include "transfer/screens/auto/schedule_page.h"
#include "transfer/screens/elements/colorref.h"
#include "transfer/screens/elements/image_button.h"
#include "transfer/screens/model/auto_commands_model.h"
#include "transfer/screens/model/auto_screen_model.h"
#include "transfer_dialogs/dialog_test_support.h"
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
        for (const char* sub : {"in", "out", "term", "term_a", "term_b", "ports"}) {
            QDir().mkpath(Path(sub));
        }
        // The agents started from here on find the test's ports.
        ports_ = std::make_unique<sio_test::ScopedEnv>("HXR_PORT_DIR", Path("ports").toStdString());
    }
    void TearDown() override {
        ShellTest::TearDown();
        terminals_.clear();
        link_.reset();
    }
    QString Path(const char* name) const { return root_.filePath(QString::fromUtf8(name)); }
    fs::path File(const char* folder, const char* name) const {
        return fs::path(Path(folder).toStdString()) / name;
    }

    // hxrterm serving `root` over TCP as `name`; its destination.
    TransDestination ServeTcpAs(const char* root, const char* name) {
        const int port = tooltest::FreePort();
        terminals_.push_back(std::make_unique<Terminal>(
            std::vector<std::string>{"serve", "tcp:" + std::to_string(port), "--root",
                                     Path(root).toStdString(), "--name", name},
            fs::path(root_.path().toStdString()), "hxrterm"));
        EXPECT_TRUE(tooltest::WaitListening(port)) << terminals_.back()->Err();
        return runs_test::Tcp(port, kCradleWireless);
    }
    // hxrterm serving `root` as `name` over a serial link of two pseudo-terminals, its session
    // written to `log`; its destination.
    TransDestination ServeSerialAs(const char* root, const char* name, const char* log) {
        link_ = std::make_unique<runs_test::SerialLink>(fs::path(Path("ports").toStdString()), 5);
        EXPECT_TRUE(link_->ok());
        terminals_.push_back(std::make_unique<Terminal>(
            std::vector<std::string>{"serve", link_->term_port(), "--root",
                                     Path(root).toStdString(), "--name", name, "--log",
                                     Path(log).toStdString()},
            fs::path(root_.path().toStdString()), "hxrterm"));
        EXPECT_TRUE(runs_test::WaitServing(*terminals_.back())) << terminals_.back()->Err();
        return runs_test::Serial(link_->pc_com());
    }
    // hxrterm serving "term": the setting's only destination.
    void ServeTcp() { destination_ = ServeTcpAs("term", "HT-A"); }
    void ServeSerial() { destination_ = ServeSerialAs("term", "HT-S", "serial.log"); }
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
        WatchScreen();
    }
    // The screen of setting 1 as the view shows it, its state looks recorded.
    void WatchScreen() {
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
    std::vector<std::unique_ptr<Terminal>> terminals_;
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

// Every control of every page lies inside the tab control's display area.
TEST_F(AutoUserTest, EveryPageFitsTheTabArea) {
    OpenSetting({});
    PaintedTabControl& tabs = screen_->tabs();
    for (int tab = 0; tab < CAutoCommModel::kTabCount; ++tab) {
        tabs.Select(tab);
        QWidget* page = tabs.Page(tab);
        ASSERT_EQ(page->geometry(), tabs.DisplayRect());
        for (QWidget* w : page->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(page) || w->isWindow()) continue;
            const QRect at(w->mapTo(page, QPoint(0, 0)), w->size());
            EXPECT_TRUE(page->rect().contains(at))
                << tab << " " << w->objectName().toStdString() << " " << at.x() << "," << at.y()
                << " " << at.width() << "x" << at.height();
        }
    }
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
                         [](const auto& p) { return p.param ? "Serial" : "Tcp"; });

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

// The editor's fields as the user types them; OK.
struct Typed {
    int type;
    const char* terminal;
    const char* second;  // the PC file name, or the new name of a rename
};

void FillEditor(QWidget* dialog, const Typed& t) {
    auto* type = dialog->findChild<QComboBox*>(QStringLiteral("1132"));
    ASSERT_NE(type, nullptr);
    type->setCurrentIndex(t.type);
    const auto type_into = [dialog](const char* id, const char* text) {
        auto* edit = dialog->findChild<QLineEdit*>(QString::fromUtf8(id));
        ASSERT_NE(edit, nullptr) << id;
        ASSERT_TRUE(edit->isVisible()) << id;
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromUtf8(text));
    };
    type_into("1135", t.terminal);
    if (t.second != nullptr) type_into(t.type == kCmdRename ? "1138" : "1137", t.second);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
}

class AutoWholeTest : public AutoUserTest {
  protected:
    template <typename T = QWidget>
    static T* On(QWidget* page, int id) {
        T* w = page->findChild<T*>(QString::number(id));
        EXPECT_NE(w, nullptr) << id;
        return w;
    }
    // Ctrl+1 on the launcher, as the user opens setting 1.
    void OpenByKey() {
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        QTest::keyClick(frame().ScreenWidget(kScreenLauncher), Qt::Key_1, Qt::ControlModifier);
        ASSERT_TRUE(ServeFor([&] { return frame().CurrentScreen() == kScreenAuto1; }));
        WatchScreen();
    }
    void PickTab(int tab) {
        PaintedTabControl& tabs = screen_->tabs();
        QTest::mouseClick(&tabs.bar(), Qt::LeftButton, {}, tabs.bar().tabRect(tab).center());
        ASSERT_EQ(model().CurrentTab(), tab);
    }
    void ClickRow(QTreeWidget* list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->topLevelItem(row)).center());
    }
    // Add on page 138 through the real editor.
    void AddCommand(const Typed& t) {
        test::WhenModal fill([&](QWidget* dialog) { FillEditor(dialog, t); });
        Click(On(&screen_->commands_page(), CAutoSelFileDlg::kAddButton));
        ASSERT_TRUE(fill.Acted());
    }
    // Files dropped on page 138; the editor opens pre-filled for each and is left with OK.
    void Drop(const QStringList& paths) {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
        data->setUrls(urls);
        QWidget* page = &screen_->commands_page();
        const size_t before = model().commands().commands().size();
        const size_t wanted = before + static_cast<size_t>(paths.size());
        QStringList prefilled;
        test::WhenModal ok([&](QWidget* dialog) {
            prefilled << dialog->findChild<QLineEdit*>(QStringLiteral("1135"))->text();
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
        });
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(page, &enter);
        QDropEvent drop(QPointF(20, 20), Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(page, &drop);
        ASSERT_TRUE(ServeFor([&] { return model().commands().commands().size() == wanted; }));
        EXPECT_EQ(prefilled, QStringList{QStringLiteral("\\drop.bin")});
    }
    // The section of setting 1 as the file holds it.
    std::map<std::string, std::string> StoredSection() {
        const plat::ini::LoadResult file = plat::ini::LoadProfile(doc().path().toStdString());
        std::map<std::string, std::string> keys;
        for (const std::string& key : file.doc.KeyNames("AutoFileTransParam1")) {
            keys[key] = file.doc.GetString("AutoFileTransParam1", key, "");
        }
        return keys;
    }
    static std::string Folder(const QString& path) { return path.toStdString(); }
};

// The whole way: the setting is made on the three pages by hand, saved, and its connect test
// runs the commands on a terminal over TCP and one over a serial link; Delete resets it.
TEST_F(AutoWholeTest, ASettingMadeOnThePagesRunsOnBothTerminalsAndDeleteResetsIt) {
    const TransDestination tcp = ServeTcpAs("term_a", "HT-A");
    const TransDestination serial = ServeSerialAs("term_b", "HT-B", "serial.log");
    if (HasFailure()) return;
    const std::string up = tooltest::RandomBytes(50000, 1);
    tooltest::WriteFile(File("out", "up.bin"), up);
    tooltest::WriteFile(File("out", "drop.bin"), "dropped");
    for (const char* term : {"term_a", "term_b"}) {
        tooltest::WriteFile(File(term, "down.bin"), term);
        tooltest::WriteFile(File(term, "gone.txt"), "x");
    }
    tooltest::WriteFile(File("term_a", "old.txt"), "renamed");  // only A has it
    MakeShell(true, [&](CParamData& d) {
        CAutoCommParam& a = d.auto_comm[0];
        a.recv_dir = Path("in") + u'/';
        a.send_dir = Path("out") + u'/';
        a.destinations = {tcp, serial};
        for (TransDestination& dest : a.destinations) dest.selected = 0;
    });
    OpenByKey();
    if (HasFatalFailure()) return;

    // Page 136: weekly on Sunday and Monday at 07:30.
    QWidget* schedule = &screen_->schedule_page();
    Click(On(schedule, CAutoScheduleModel::kEnableBox));
    Click(On(schedule, CAutoScheduleModel::kFirstCycleRadio + 2));
    Click(On(schedule, CAutoScheduleModel::kFirstWeekdayBox + 1));
    for (auto [id, text] : {std::pair{1101, "7"}, std::pair{1104, "30"}}) {
        auto* edit = On<QLineEdit>(schedule, id);
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromUtf8(text));
    }
    EXPECT_TRUE(doc().IsModified());

    // Page 137: both destinations, a subfolder per terminal for received files.
    PickTab(CAutoCommModel::kDestinationsTab);
    QTreeWidget& list = screen_->destinations_page().part().list();
    ASSERT_EQ(list.topLevelItemCount(), 2);
    ClickRow(&list, 0);
    ClickRow(&list, 1);
    Click(On(&screen_->destinations_page(), DestinationPart::kRecvSubfolderBox));

    // Page 138: send, receive, a dropped send, rename and delete; two retries, stop on error,
    // ZIP asked and refused.
    PickTab(CAutoCommModel::kCommandsTab);
    QWidget* commands = &screen_->commands_page();
    AddCommand({kCmdSend, "/up.bin", "up.bin"});
    AddCommand({kCmdReceive, "\\down.bin", "down.bin"});
    Drop({Path("out/drop.bin")});
    AddCommand({kCmdRename, "\\old.txt", "\\new.txt"});
    AddCommand({kCmdDelete, "\\gone.txt", nullptr});
    if (HasFatalFailure()) return;
    auto* retry = On<QLineEdit>(commands, CAutoSelFileDlg::kRetryEdit);
    retry->selectAll();
    QTest::keyClicks(retry, QStringLiteral("2"));
    auto* stop = On<QCheckBox>(commands, CAutoSelFileDlg::kStopOnErrBox);
    if (!stop->isChecked()) Click(stop);
    boxes().Expect(kIdNo, Text(CAutoSelFileModel::kTextZipQuestion));
    Click(On(commands, CAutoSelFileDlg::kZipBox));
    EXPECT_FALSE(On<QCheckBox>(commands, CAutoSelFileDlg::kZipBox)->isChecked());

    // Save: the file holds what the pages show.
    Press(CAutoCommDlg::kSaveButton);
    EXPECT_FALSE(doc().IsModified());
    std::map<std::string, std::string> stored = StoredSection();
    const std::map<std::string, std::string> expected = {
        {"Enable", "1"},
        {"Cycle", "2"},
        {"Week", "3"},
        {"RecvDir", Folder(Path("in") + u'/')},
        {"ExistSubRecvDir", "1"},
        {"ExistSubSendDir", "0"},
        {"PortNum", "2"},
        {"Select0", "1"},
        {"Select1", "1"},
        {"RetryCount", "2"},
        {"StopOnErr", "1"},
        {"IsCompressed", "0"},
        {"CmdNum", "5"},
        {"Cmd0", "0"},
        {"Cmd1", "1"},
        {"Cmd2", "0"},
        {"Cmd3", "2"},
        {"Cmd4", "3"},
        {"RemoteFileName0", "\\up.bin"},
        {"LocalFileName0", "up.bin"},
        {"RemoteFileName1", "\\down.bin"},
        {"LocalFileName1", "down.bin"},
        {"RemoteFileName2", "\\drop.bin"},
        {"LocalFileName2", "drop.bin"},
        {"RemoteFileName3", "\\old.txt"},
        {"NewFile3", "\\new.txt"},
        {"RemoteFileName4", "\\gone.txt"},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(stored[key], value) << key;
    for (const auto& [key, value] : stored) {
        EXPECT_EQ(key.find('5'), std::string::npos) << "no sixth command: " << key;
    }
    const QDateTime start = QDateTime::fromSecsSinceEpoch(std::stoll(stored["StartTime"]));
    EXPECT_EQ(start.time(), QTime(7, 30));

    // The connect test: both terminals get the commands; B has no old.txt, so its rename fails
    // (a missing file, which no retry mends), its delete is not run, and the user is told.
    boxes().Expect(kIdOk, Text(9308));
    Press(CAutoCommDlg::kConnectButton);
    EXPECT_FALSE(Button(CAutoCommDlg::kConnectButton)->isEnabled());
    ASSERT_TRUE(ServeFor([&] { return cut_seen_; }, kLongWaitMs)) << LogText().toStdString();
    WaitIdle();
    for (const char* term : {"term_a", "term_b"}) {
        EXPECT_EQ(tooltest::ReadFile(File(term, "up.bin")), up) << term;
        EXPECT_EQ(tooltest::ReadFile(File(term, "drop.bin")), "dropped") << term;
    }
    EXPECT_EQ(tooltest::ReadFile(File("in", "HT-A") / "down.bin"), "term_a");
    EXPECT_EQ(tooltest::ReadFile(File("in", "HT-B") / "down.bin"), "term_b");
    EXPECT_TRUE(fs::exists(File("term_a", "new.txt")));
    EXPECT_FALSE(fs::exists(File("term_a", "gone.txt")));
    EXPECT_TRUE(fs::exists(File("term_b", "gone.txt")));
    // The run carried the retries and the stop as set; a missing file is not retried (the
    // terminal's session log, UTF-16, has one failed rename).
    EXPECT_EQ(model().controller().params().retry_count, 2);
    EXPECT_EQ(model().controller().params().stop_on_error, 1);
    std::string session = tooltest::ReadFile(File("", "serial.log"));
    std::erase(session, '\0');
    size_t renames = 0;
    for (size_t at = session.find("rename err"); at != std::string::npos;
         at = session.find("rename err", at + 1)) {
        ++renames;
    }
    EXPECT_EQ(renames, 1u) << session;
    const auto at = [&](int art) { return std::find(arts_.begin(), arts_.end(), art); };
    ASSERT_NE(at(CAutoCommModel::kArtConnecting), arts_.end());
    ASSERT_NE(at(CAutoCommModel::kArtCommunicating), arts_.end());
    EXPECT_LT(at(CAutoCommModel::kArtConnecting), at(CAutoCommModel::kArtCommunicating));
    EXPECT_EQ(arts_.back(), CAutoCommModel::kArtIdle);

    // Delete: asked, then the setting is back to its defaults, on screen and in the file.
    boxes().Expect(kIdYes, Text(7021));
    Press(CAutoCommDlg::kDeleteButton);
    stored = StoredSection();
    for (auto [key, value] : {std::pair{"Enable", "0"}, std::pair{"CmdNum", "0"},
                              std::pair{"Select0", "0"}, std::pair{"Select1", "0"},
                              std::pair{"ExistSubRecvDir", "0"}, std::pair{"RetryCount", "3"}}) {
        EXPECT_EQ(stored[key], value) << key;
    }
    EXPECT_EQ(screen_->commands_page().list().topLevelItemCount(), 0);
    EXPECT_FALSE(On<QCheckBox>(&screen_->destinations_page(), DestinationPart::kRecvSubfolderBox)
                     ->isChecked());
    EXPECT_EQ(list.topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(model().CurrentTab(), CAutoCommModel::kScheduleTab);
}

// A subfolder box clicked and not saved is dropped when the user leaves with No: another
// screen's save of all settings later does not write it, and the page shows the stored value.
TEST_F(AutoWholeTest, AnUnsavedSubfolderClickLeftWithNoIsNotKept) {
    MakeShell(true, [&](CParamData& d) {
        d.auto_comm[0].recv_dir = Path("in") + u'/';
        d.auto_comm[0].send_dir = Path("out") + u'/';
    });
    OpenByKey();
    if (HasFatalFailure()) return;
    PickTab(CAutoCommModel::kDestinationsTab);
    auto* box = On<QCheckBox>(&screen_->destinations_page(), DestinationPart::kSendSubfolderBox);
    Click(box);
    ASSERT_EQ(doc().data().auto_comm[0].exist_sub_send_dir, 1);  // live at once, for the editor
    boxes().Expect(kIdNo, Text(7001));
    Press(CAutoCommDlg::kTopButton);
    ASSERT_EQ(frame().CurrentScreen(), kScreenLauncher);
    EXPECT_EQ(doc().data().auto_comm[0].exist_sub_send_dir, 0);
    ASSERT_TRUE(doc().Save().ok());  // as the listen screen saves
    EXPECT_EQ(StoredSection()["ExistSubSendDir"], "0");
    OpenByKey();
    PickTab(CAutoCommModel::kDestinationsTab);
    EXPECT_FALSE(box->isChecked());
}

// Units registered from anywhere show on both automatic screens' destination pages at once.
TEST_F(AutoWholeTest, RegisteredUnitsReachBothDestinationPages) {
    MakeShell();
    view().SetUnitRegistration([this](int) {
        for (CAutoCommParam& a : doc().data().auto_comm) {
            a.destinations.push_back(runs_test::Tcp(tooltest::FreePort(), kCradleWireless));
        }
        return true;
    });
    auto rows = [this](int screen) {
        auto* dlg = qobject_cast<CAutoCommDlg*>(frame().ScreenWidget(screen));
        return dlg ? dlg->destinations_page().part().list().topLevelItemCount() : -1;
    };
    const int before = rows(kScreenAuto2);
    ASSERT_GE(before, 0);
    ASSERT_TRUE(view().RunUnitRegistration(0));
    EXPECT_EQ(rows(kScreenAuto1), before + 1);
    EXPECT_EQ(rows(kScreenAuto2), before + 1);
}

}  // namespace
}  // namespace hxr::transfer

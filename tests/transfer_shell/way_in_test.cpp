// The ways into the automatic settings and the log view: the launcher's right-click menu and its
// keys, the tray menu; each switches as the launcher's buttons do, asks before an automatic
// setting cuts a running listen, and logs which way was taken.
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QMenu>
#include <chrono>

#include "support/loopback_port.h"
#include "transfer/screens/model/launcher_model.h"
#include "transfer/screens/model/listen_screen_model.h"
#include "transfer/screens/shell/launcher_screen.h"
#include "transfer/screens/shell/shell_tray.h"
#include "transfer_shell/shell_fixture.h"
#include "transfer_view/view_fixture.h"

namespace hxr::transfer {
namespace {

using test::kTopButtonId;
using view_test::ServeFor;

struct Target {
    int screen;
    int command;
    int log_text;
    Qt::Key key;
};
constexpr Target kTargets[] = {
    {kScreenAuto1, kCmdAutoSetting1, 63014, Qt::Key_1},
    {kScreenAuto2, kCmdAutoSetting2, 63015, Qt::Key_2},
    {kScreenLogView, kCmdLogView, 63016, Qt::Key_L},
};

class WayInTest : public test::ShellTest {
  protected:
    CLauncherScreen& Launcher() { return frame().launcher_screen(); }

    // The right button on the launcher's background; the menu that opened.
    QMenu& RightClick() {
        QWidget& launcher = Launcher();
        const QPoint at(100, 400);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, launcher.mapToGlobal(at));
        QApplication::sendEvent(&launcher, &event);
        QMenu& menu = Launcher().menu();
        EXPECT_TRUE(QTest::qWaitFor([&] { return menu.isVisible(); }, test::kWaitMs));
        return menu;
    }
    static QAction* Entry(QMenu& menu, int command) {
        return menu.findChild<QAction*>(QString::number(command));
    }
    // A right click, then a click on the entry: the menu closes as it does for the user.
    void Choose(int command) {
        QMenu& menu = RightClick();
        QAction* entry = Entry(menu, command);
        ASSERT_NE(entry, nullptr);
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(entry).center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !menu.isVisible(); }, test::kWaitMs));
    }
    // Keys go to the active window (a closed pop-up may leave none active offscreen).
    void PressKey(Qt::Key key) {
        ActivateWindow();
        QTest::keyClick(&Launcher(), key, Qt::ControlModifier);
        Settle();
    }
    int LoggedWay(int log_text, WayIn way) const {
        const QString line = TextF(log_text, {Text(63017 + static_cast<int>(way))});
        return static_cast<int>(LogText().count(line));
    }
    void BackToLauncher(int from) {
        Click(Control(from, kTopButtonId));
        ASSERT_EQ(frame().CurrentScreen(), kScreenLauncher) << from;
    }
    void ActivateWindow() {
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    }
};

TEST_F(WayInTest, MenuEntriesCarryTheirTextsAndKeys) {
    MakeShell();
    QMenu& menu = RightClick();
    ASSERT_EQ(menu.actions().size(), 3);
    for (size_t i = 0; i < std::size(kTargets); ++i) {
        QAction* action = menu.actions()[static_cast<qsizetype>(i)];
        EXPECT_EQ(action->objectName(), QString::number(kTargets[i].command));
        EXPECT_EQ(action->text(),
                  Text(63011 + static_cast<int>(i)) + u'\t' +
                      QKeySequence(Qt::CTRL | kTargets[i].key).toString(QKeySequence::NativeText));
        EXPECT_TRUE(action->isEnabled());
    }
    // While open it holds the pop-up counter, like the tray's menu.
    EXPECT_EQ(doc().PopupCount(), 1);
    menu.hide();
    EXPECT_EQ(doc().PopupCount(), 0);
    EXPECT_EQ(frame().CurrentScreen(), kScreenLauncher);
}

// Idle: each entry and each key switches at once, without a question, and logs its way.
TEST_F(WayInTest, MenuAndKeysSwitchWithoutAQuestion) {
    MakeShell();
    ActivateWindow();
    for (const Target& t : kTargets) {
        Choose(t.command);
        EXPECT_EQ(frame().CurrentScreen(), t.screen) << t.screen;
        EXPECT_EQ(view().ScreenIndex(), t.screen) << t.screen;
        EXPECT_EQ(LoggedWay(t.log_text, WayIn::kLauncherMenu), 1) << t.screen;
        BackToLauncher(t.screen);

        PressKey(t.key);
        EXPECT_EQ(frame().CurrentScreen(), t.screen) << t.screen;
        EXPECT_EQ(LoggedWay(t.log_text, WayIn::kShortcut), 1) << t.screen;
        // The keys belong to the launcher: on another screen they do nothing.
        ActivateWindow();
        for (const Target& other : kTargets) {
            QTest::keyClick(frame().ScreenWidget(t.screen), other.key, Qt::ControlModifier);
        }
        Settle();
        EXPECT_EQ(frame().CurrentScreen(), t.screen) << t.screen;
        BackToLauncher(t.screen);
    }
    EXPECT_TRUE(boxes().Shown().empty());
}

// The model's entries act only where the launcher could be used: shown, not locked.
TEST_F(WayInTest, NothingHappensAwayFromTheLauncherOrWhileItIsLocked) {
    MakeShell();
    doc().data().listen.disable_close_on_listening = 1;
    view().SetCloseLock(true);
    ActivateWindow();
    EXPECT_FALSE(view().launcher().WayInOpen());
    PressKey(Qt::Key_1);
    EXPECT_FALSE(view().launcher().OnLogView(WayIn::kLauncherMenu));
    EXPECT_EQ(frame().CurrentScreen(), kScreenLauncher);
    view().SetCloseLock(false);

    view().ShowScreen(kScreenManual);
    for (const Target& t : kTargets) {
        EXPECT_FALSE(view().launcher().EnterScreen(t.screen, WayIn::kCommandLine)) << t.screen;
    }
    EXPECT_EQ(frame().CurrentScreen(), kScreenManual);
    // Only these three screens are entered this way.
    view().ShowScreen(kScreenLauncher);
    for (int screen : {-1, 0, 1, 3, 7}) {
        EXPECT_FALSE(view().launcher().EnterScreen(screen, WayIn::kCommandLine)) << screen;
    }
    EXPECT_EQ(frame().CurrentScreen(), kScreenLauncher);
    for (const Target& t : kTargets) {
        EXPECT_EQ(LoggedWay(t.log_text, WayIn::kShortcut), 0) << t.screen;
        EXPECT_EQ(LoggedWay(t.log_text, WayIn::kLauncherMenu), 0) << t.screen;
        EXPECT_EQ(LoggedWay(t.log_text, WayIn::kCommandLine), 0) << t.screen;
    }
}

TEST_F(WayInTest, TrayEntriesRestoreTheWindowAndSwitch) {
    MakeShell();
    doc().data().system_param.task_tray_icon = 1;
    for (const Target& t : kTargets) {
        frame().setWindowState(frame().windowState() | Qt::WindowMinimized);
        Settle();
        ASSERT_TRUE(tray().IsShown());
        tray().OpenMenu(QPoint(400, 300));
        ASSERT_TRUE(QTest::qWaitFor([&] { return tray().menu()->isVisible(); }, test::kWaitMs));
        QAction* entry = frame().tray().screen_action(t.screen);
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->isEnabled());
        EXPECT_EQ(doc().PopupCount(), 1);
        tray().menu()->hide();
        entry->trigger();
        EXPECT_TRUE(frame().isVisible()) << t.screen;
        EXPECT_FALSE(tray().IsShown()) << t.screen;
        EXPECT_EQ(frame().CurrentScreen(), t.screen);
        EXPECT_EQ(LoggedWay(t.log_text, WayIn::kTrayMenu), 1) << t.screen;
        // Away from the launcher the entries are greyed and do nothing.
        for (const Target& other : kTargets) {
            QAction* greyed = frame().tray().screen_action(other.screen);
            EXPECT_FALSE(greyed->isEnabled()) << other.screen;
            greyed->trigger();
        }
        EXPECT_EQ(frame().CurrentScreen(), t.screen);
        BackToLauncher(t.screen);
        EXPECT_TRUE(frame().tray().screen_action(t.screen)->isEnabled());
    }
    // A locked launcher greys them too; the restore entry stays.
    doc().data().listen.disable_close_on_listening = 1;
    view().SetCloseLock(true);
    for (const Target& t : kTargets) {
        EXPECT_FALSE(frame().tray().screen_action(t.screen)->isEnabled()) << t.screen;
    }
    EXPECT_TRUE(frame().tray().restore_action().isEnabled());
    view().SetCloseLock(false);
    for (const Target& t : kTargets) {
        EXPECT_TRUE(frame().tray().screen_action(t.screen)->isEnabled()) << t.screen;
    }
}

// While listening an automatic setting needs the listen cut (7000); No keeps the launcher and
// the listen, Yes stops it first. The log view interrupts nothing and asks nothing.
TEST_F(WayInTest, WhileListeningTheAutomaticSettingsAskAndTheLogViewDoesNot) {
    const int port = testsupport::FreePort();
    MakeShell(true, [&](CParamData& d) {
        d.listen.destinations.push_back(view_test::LoopbackDestination(port));
    });
    auto listening = [&] { return testsupport::WaitListening(port, std::chrono::milliseconds(1)); };
    ASSERT_TRUE(view().listen().StartListening());
    ASSERT_TRUE(ServeFor(listening)) << LogText().toStdString();
    ActivateWindow();

    // No, by every way.
    boxes().Expect(kIdNo, Text(7000));
    Choose(kCmdAutoSetting1);
    boxes().Expect(kIdNo, Text(7000));
    PressKey(Qt::Key_2);
    boxes().Expect(kIdNo, Text(7000));
    frame().tray().screen_action(kScreenAuto1)->trigger();
    EXPECT_EQ(boxes().Pending(), 0);
    EXPECT_EQ(frame().CurrentScreen(), kScreenLauncher);
    EXPECT_EQ(view().GetCommMode(), kCommListening);
    EXPECT_TRUE(listening());
    EXPECT_EQ(LogText().count(Text(63014).section(u'%', 0, 0)), 0);
    EXPECT_EQ(LogText().count(Text(63015).section(u'%', 0, 0)), 0);

    // The log view: no question, the listen goes on.
    PressKey(Qt::Key_L);
    EXPECT_EQ(frame().CurrentScreen(), kScreenLogView);
    EXPECT_EQ(view().GetCommMode(), kCommListening);
    EXPECT_EQ(LoggedWay(63016, WayIn::kShortcut), 1);
    BackToLauncher(kScreenLogView);

    // Yes: the listen stops first, then the setting opens.
    boxes().Expect(kIdYes, Text(7000));
    PressKey(Qt::Key_2);
    EXPECT_EQ(boxes().Pending(), 0);
    EXPECT_EQ(frame().CurrentScreen(), kScreenAuto2);
    EXPECT_EQ(view().GetCommMode(), kCommIdle);
    EXPECT_EQ(LoggedWay(63015, WayIn::kShortcut), 1);
    EXPECT_TRUE(ServeFor([&] { return !listening(); }));
}

}  // namespace
}  // namespace hxr::transfer

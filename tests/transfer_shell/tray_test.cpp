// Minimising into the notification area, and what its icon and menu do; the path without a
// notification area.
#include <gtest/gtest.h>

#include <QMenu>

#include "transfer/screens/elements/artwork.h"
#include "transfer/screens/shell/shell_tray.h"
#include "transfer_shell/shell_fixture.h"

namespace hxr::transfer {
namespace {

class TrayTest : public test::ShellTest {
  protected:
    // Adds the minimised flag and keeps the other window states, then lets the event loop run,
    // because the move into the tray may follow as a queued step.
    void Minimise() {
        frame().setWindowState(frame().windowState() | Qt::WindowMinimized);
        Settle();
    }
};

TEST_F(TrayTest, IconTipAndMenu) {
    MakeShell();
    EXPECT_FALSE(tray().icon().isNull());
    EXPECT_EQ(tray().tip(), Text(105));
    QMenu* menu = tray().menu();
    ASSERT_NE(menu, nullptr);
    // Restore, the three screens of the launcher's menu between separators, exit.
    const QList<QAction*> items = menu->actions();
    // Stops here on a wrong count, since the fixed indices below, up to items[5], would otherwise
    // run past the list.
    ASSERT_EQ(items.size(), 7);
    EXPECT_EQ(items.front()->objectName(), QStringLiteral("32782"));
    EXPECT_EQ(items.front()->text(), TextId("M190.32782"));
    EXPECT_EQ(items.back()->objectName(), QStringLiteral("32783"));
    EXPECT_EQ(items.back()->text(), TextId("M190.32783"));
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_TRUE(items[5]->isSeparator());
    const char* screens[] = {"32784", "32785", "32786"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i + 2]->objectName(), QString::fromLatin1(screens[i]));
        // The screen entries sit at positions 2 to 4 with texts 63011 to 63013; the last one, for
        // example, is items[4] with text 63013.
        EXPECT_EQ(items[i + 2]->text(), Text(63011 + i));
    }
    EXPECT_FALSE(tray().IsShown());  // only while minimised
}

TEST_F(TrayTest, MinimisedIntoTheTrayAndBackByDoubleClickOrRestore) {
    MakeShell();
    // Set after the window was built, so the test also needs the setting to be read when the
    // window is minimised.
    doc().data().system_param.task_tray_icon = 1;
    Minimise();
    EXPECT_TRUE(tray().IsShown());
    EXPECT_FALSE(frame().isVisible());

    tray().DoubleClick();
    EXPECT_FALSE(tray().IsShown());
    EXPECT_TRUE(frame().isVisible());
    // Showing the window again is not enough; the minimised state must be cleared as well.
    EXPECT_FALSE(frame().isMinimized());

    Minimise();
    // Without the icon really shown again, the checks after the restore entry would prove nothing.
    ASSERT_TRUE(tray().IsShown());
    frame().tray().restore_action().trigger();
    EXPECT_FALSE(tray().IsShown());
    EXPECT_TRUE(frame().isVisible());

    // The handover from a second instance restores the same way.
    Minimise();
    ASSERT_FALSE(frame().isVisible());
    frame().Restore();
    EXPECT_TRUE(frame().isVisible());
    EXPECT_FALSE(tray().IsShown());
}

TEST_F(TrayTest, WithoutTheSettingAMinimiseStaysInTheTaskBar) {
    MakeShell();
    Minimise();
    EXPECT_EQ(tray().ShowCount(), 0);
    // Qt still reports a minimised window as visible; only a hidden one, as in the tray case, is
    // not.
    EXPECT_TRUE(frame().isVisible());
}

TEST_F(TrayTest, WithoutANotificationAreaTellsAndMinimisesNormally) {
    MakeShell(/*tray_available=*/false);
    doc().data().system_param.task_tray_icon = 1;
    // Queued before minimising, because the box may come up during that call or later from the
    // event loop; the wait below ends once the answer has been used.
    boxes().Expect(kIdOk, Text(106));
    Minimise();
    EXPECT_TRUE(QTest::qWaitFor([&] { return boxes().Pending() == 0; }, test::kWaitMs));
    // ShowCount counts attempts and IsShown the result: the icon was tried once and did not
    // appear.
    EXPECT_EQ(tray().ShowCount(), 1);
    EXPECT_FALSE(tray().IsShown());
    EXPECT_TRUE(frame().isVisible());
    EXPECT_TRUE(frame().isMinimized());
}

TEST_F(TrayTest, TheOpenMenuRaisesThePopUpCounter) {
    MakeShell();
    doc().data().system_param.task_tray_icon = 1;
    Minimise();
    ASSERT_EQ(doc().PopupCount(), 0);
    tray().OpenMenu(QPoint(400, 300));
    // Opening may need the event loop, hence the wait; hiding must lower the counter at once, so
    // that check has none.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tray().menu()->isVisible(); }, test::kWaitMs));
    EXPECT_EQ(doc().PopupCount(), 1);
    tray().menu()->hide();
    EXPECT_EQ(doc().PopupCount(), 0);
}

TEST_F(TrayTest, ExitClosesAndIsGreyedWhileClosingIsLocked) {
    MakeShell();
    doc().data().system_param.task_tray_icon = 1;
    doc().data().listen.disable_close_on_listening = 1;
    QAction& exit = frame().tray().exit_action();
    EXPECT_TRUE(exit.isEnabled());

    view().SetCloseLock(true);
    EXPECT_FALSE(exit.isEnabled());
    Minimise();
    // Qt ignores trigger() on a disabled action. The icon still being shown afterwards tells that
    // the window was not closed.
    exit.trigger();  // greyed: nothing happens
    Settle();
    EXPECT_TRUE(tray().IsShown());

    view().SetCloseLock(false);
    EXPECT_TRUE(exit.isEnabled());
    exit.trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !tray().IsShown(); }, test::kWaitMs));
    // Tells exit from restore: both remove the icon, but a restore would have made the window
    // visible.
    EXPECT_FALSE(frame().isVisible());
}

}  // namespace
}  // namespace hxr::transfer

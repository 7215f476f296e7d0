// The main window: its size and buttons, the stack of screens, closing and the session end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStatusBar>

#include "transfer/screens/elements/artwork.h"
#include "transfer/screens/elements/bitmap_screen.h"
#include "transfer/screens/model/launcher_model.h"
#include "transfer/screens/shell/shell_tray.h"
#include "transfer_shell/shell_fixture.h"

namespace hxr::transfer {
namespace {

using MainFrameTest = test::ShellTest;

TEST_F(MainFrameTest, FixedSizeTitleMinimiseAndCloseOnly) {
    MakeShell();
    EXPECT_EQ(CMainFrame::ScreenSize(), QSize(800, 560));
    EXPECT_EQ(frame().size(), CMainFrame::ScreenSize());
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(frame().minimumSize(), frame().maximumSize());
    const Qt::WindowFlags flags = frame().windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // The search goes through the whole widget tree, so a bar nested deeper in the window would be
    // found too.
    EXPECT_EQ(frame().findChild<QMenuBar*>(), nullptr);
    EXPECT_EQ(frame().findChild<QStatusBar*>(), nullptr);
    EXPECT_EQ(frame().windowTitle(), Text(57344));
    EXPECT_FALSE(frame().windowIcon().isNull());

    // Centred on the screen it opened on.
    const QRect area = frame().screen()->availableGeometry();
    // The frame geometry includes the title bar and borders. The limit is on |x| + |y|: an offset
    // of (2, -2) gives 4 and passes, (3, 2) gives 5 and fails.
    const QPoint off = frame().frameGeometry().center() - area.center();
    EXPECT_LE(off.manhattanLength(), 4) << off.x() << "," << off.y();
}

TEST_F(MainFrameTest, SevenScreensInOrderOnTheSharedBackground) {
    MakeShell();
    QStackedWidget& stack = frame().screens();
    ASSERT_EQ(stack.count(), 7);
    // Screens 4 and 5 carry the same object name, "135", so a screen has to be addressed by its
    // index, not looked up by name.
    const char* dialogs[] = {"130", "131", "133", "134", "135", "135", "177"};
    for (int i = 0; i < 7; ++i) {
        QWidget* screen = stack.widget(i);
        EXPECT_EQ(screen->objectName(), QString::fromLatin1(dialogs[i])) << i;
        EXPECT_EQ(screen->size(), CMainFrame::ScreenSize()) << i;
        auto* base = qobject_cast<BitmapScreen*>(screen);
        ASSERT_NE(base, nullptr) << i;
        EXPECT_EQ(base->BitmapSize(), ArtSize(196)) << i;
        // Only the shown one takes input; the automatic screens start disabled.
        EXPECT_EQ(screen->isEnabled(), i == 0) << i;
    }
    EXPECT_EQ(frame().CurrentScreen(), 0);
    EXPECT_EQ(view().ScreenIndex(), 0);
}

TEST_F(MainFrameTest, SwitchingEnablesOnlyTheShownScreen) {
    MakeShell();
    // The round starts and ends at the launcher: its last step shows that screen 0 is enabled
    // again after being left, and sets up the 0 expected after the refused index 7.
    for (int index : {4, 6, 1, 0}) {
        view().ShowScreen(index);
        EXPECT_EQ(frame().CurrentScreen(), index);
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(frame().ScreenWidget(i)->isEnabled(), i == index) << index << "/" << i;
        }
    }
    view().ShowScreen(7);  // no such screen: nothing changes
    EXPECT_EQ(frame().CurrentScreen(), 0);
}

TEST_F(MainFrameTest, CloseLockRefusesTheCloseAndDisablesTheLauncher) {
    MakeShell();
    // Written straight into the live document; the settings file saved by MakeShell is not
    // touched.
    doc().data().listen.disable_close_on_listening = 1;
    view().SetCloseLock(true);
    EXPECT_FALSE(frame().CloseEnabled());
    EXPECT_FALSE(frame().ScreenWidget(0)->isEnabled());
    // No answer is scripted here, so a message box would count as unexpected and fail the test in
    // TearDown.
    EXPECT_FALSE(frame().close());  // refused without a question
    EXPECT_TRUE(frame().isVisible());

    view().SetCloseLock(false);
    EXPECT_TRUE(frame().CloseEnabled());
    EXPECT_TRUE(frame().ScreenWidget(0)->isEnabled());
    // The spy starts after the refused close, so the count of 1 belongs to the accepted one alone.
    QSignalSpy closed(&frame(), &CMainFrame::closed);
    EXPECT_TRUE(frame().close());  // nothing modified, nothing communicating: no question
    EXPECT_FALSE(frame().isVisible());
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(MainFrameTest, ModifiedSettingsAskBeforeClosing) {
    MakeShell();
    doc().SetModified(true);
    // The answer must be queued before close(), which asks while it runs. Cancel keeps the window
    // open.
    boxes().Expect(kIdCancel, Text(7001));
    EXPECT_FALSE(frame().close());
    EXPECT_TRUE(frame().isVisible());
    // One scripted answer serves one question. The document is still modified after the Cancel, so
    // the second close asks again and needs its own answer; No lets the window go.
    boxes().Expect(kIdNo, Text(7001));
    EXPECT_TRUE(frame().close());
}

TEST_F(MainFrameTest, SessionEndClosesWithoutAskingEvenWhenLocked) {
    MakeShell();
    // Sets up both hindrances of the tests above at once, the unsaved change that asks and the
    // lock that refuses. With no answer scripted, a question would fail the test.
    doc().SetModified(true);
    doc().data().listen.disable_close_on_listening = 1;
    view().SetCloseLock(true);
    frame().SessionEnd();
    EXPECT_FALSE(frame().isVisible());
    EXPECT_TRUE(LogText().contains(QStringLiteral("HxrTransfer Session End")));
}

TEST_F(MainFrameTest, BusyCursorWhileTheViewWaits) {
    MakeShell();
    shell_->face.SetBusyCursor(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Qt keeps override cursors on a stack. If this second call pushed another one, the single
    // release below would leave a cursor behind and the null check would fail.
    shell_->face.SetBusyCursor(true);  // once is enough
    shell_->face.SetBusyCursor(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainFrameTest, AFaceWithoutWindowDoesNothingAndTheWindowTakesTheViewsState) {
    // The view switches and locks before the window exists; the window shows that state.
    QTemporaryDir dir;
    // Built by hand because MakeShell creates the window right after starting the view, with no
    // gap for switching or locking in between. The view refers to the document and the face, so
    // both are declared before it and outlive it.
    CHxrTransferDoc doc(dir.filePath(QStringLiteral("HxrTransfer.ini")));
    QtShellFace face;
    CHxrTransferView view(doc, face);
    ParamLoadOptions options;
    options.program_folder = dir.path() + u'/';
    view.Start(options);
    view.ShowScreen(6);
    doc.data().listen.disable_close_on_listening = 1;
    view.SetCloseLock(true);
    face.PostClose();
    {
        // The inner block ends the window's life while document, view and face live on. The face
        // must then have dropped its pointer, or the later SetCloseLock would reach a destroyed
        // window.
        CMainFrame frame(doc, view, face, std::make_unique<StandInTrayIcon>(true));
        EXPECT_EQ(face.frame(), &frame);
        EXPECT_EQ(frame.CurrentScreen(), 6);
        EXPECT_FALSE(frame.CloseEnabled());
        EXPECT_FALSE(frame.tray().exit_action().isEnabled());
    }
    EXPECT_EQ(face.frame(), nullptr);
    view.SetCloseLock(false);  // no window left: nothing happens
}

}  // namespace
}  // namespace hxr::transfer

// The manual screen's widget before any connection: what it shows from the settings, the
// cursor tooltip over names wider than a list, and the controls that stay off while idle.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMimeData>
#include <QUrl>

#include "transfer/screens/elements/cursor_tooltip.h"
#include "transfer/screens/elements/file_list_box.h"
#include "transfer/screens/elements/image_button.h"
#include "transfer/screens/manual/manual_screen.h"
#include "transfer/screens/model/manual_screen_model.h"
#include "transfer_manual_screen/manual_fixture.h"
#include "transfer_shell/shell_fixture.h"

namespace hxr::transfer {
namespace {

// Starts no terminal and never presses Connect, so each test sees the screen in its disconnected
// state.
class ManualWidgetTest : public test::ShellTest {
  protected:
    void Open(const QStringList& pc_files) {
        ASSERT_TRUE(dir_.isValid());
        for (const QString& name : pc_files) {
            ASSERT_TRUE(manual_test::WriteFile(dir_.filePath(QStringLiteral("pc/") + name), "x"));
        }
        MakeShell(true, [&](CParamData& d) {
            d.manual.recv_dir = dir_.filePath(QStringLiteral("pc")) + u'/';
            d.manual.remote_dir = QStringLiteral("\\RamDisk");
        });
        // Goes to the screen directly, without the launcher click that the user tests make.
        view().ShowScreen(kScreenManual);
        screen_ = qobject_cast<CManualCommDlg*>(frame().ScreenWidget(kScreenManual));
        ASSERT_NE(screen_, nullptr);
    }
    QTemporaryDir dir_;
    CManualCommDlg* screen_ = nullptr;
};

TEST_F(ManualWidgetTest, ShowsTheSettingsAndKeepsTheTransferControlsOffWhileIdle) {
    Open({"b.txt", "A.txt"});
    EXPECT_EQ(screen_->pc_folder_edit().text(), dir_.filePath(QStringLiteral("pc")) + u'/');
    ASSERT_EQ(screen_->pc_list().count(), 2);
    // b.txt is written first, yet A.txt must come first, so the list is sorted by name and not by
    // creation.
    EXPECT_EQ(screen_->pc_list().item(0)->text(), QStringLiteral("A.txt"));
    ASSERT_EQ(screen_->terminal_list().count(), 1);
    // remote_dir is a folder below the root, and the one row is Text(8500), the same text the
    // connected list shows inside a subfolder; at the root it is Text(8501).
    EXPECT_EQ(screen_->terminal_list().item(0)->text(), Text(8500));
    EXPECT_FALSE(screen_->terminal_list().isEnabled());
    for (int id : {CManualCommDlg::kSendButton, CManualCommDlg::kSendToFolderButton,
                   CManualCommDlg::kReceiveButton}) {
        EXPECT_FALSE(screen_->Button(id)->isEnabled()) << id;
        EXPECT_EQ(screen_->Button(id)->size(), QSize(33, 32)) << id;
    }
    EXPECT_TRUE(screen_->Button(CManualCommDlg::kConnectButton)->isVisible());
    EXPECT_FALSE(screen_->Button(CManualCommDlg::kDisconnectButton)->isVisible());
    EXPECT_EQ(screen_->Button(CManualCommDlg::kConnectButton)->size(), QSize(109, 30));
    EXPECT_EQ(screen_->state_picture().size(), QSize(112, 94));
    // Filling the controls from the settings must not count as an edit of the document.
    EXPECT_FALSE(doc().IsModified());
}

TEST_F(ManualWidgetTest, TheTooltipShowsOnlyNamesWiderThanTheList) {
    // 49 + 40 + 4 = 93 characters, meant to be wider than the list in whatever font the test runs
    // with.
    const QString wide = QStringLiteral("a_name_much_wider_than_the_list_of_the_pc_folder_") +
                         QString(40, u'w') + QStringLiteral(".txt");
    Open({wide, "short.txt"});
    EXPECT_EQ(screen_->tooltip().DelayMs(CursorToolTip::kAutoPop), 10000);
    FileListBox& list = screen_->pc_list();
    ASSERT_EQ(list.count(), 2);
    // The row is looked up by text so that the test does not depend on sorting. With two rows, 1 -
    // wide_row is the short name's: 0 gives 1 and 1 gives 0.
    const int wide_row = list.item(0)->text() == wide ? 0 : 1;
    EXPECT_EQ(screen_->ToolTipTextAt(list, list.visualItemRect(list.item(wide_row)).center()),
              wide);
    EXPECT_TRUE(screen_->ToolTipTextAt(list, list.visualItemRect(list.item(1 - wide_row)).center())
                    .isEmpty());
    // A point 2 pixels above the bottom of the viewport lies below both rows, where there is no
    // item to name.
    EXPECT_TRUE(screen_->ToolTipTextAt(list, QPoint(5, list.viewport()->height() - 2)).isEmpty());
}

TEST_F(ManualWidgetTest, DropsAreNotTakenWhileDisconnected) {
    Open({});
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(dir_.filePath(QStringLiteral("pc")))});
    QDragEnterEvent enter(QPoint(400, 300), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(screen_, &enter);
    // The user tests send the same kind of event to the same point while connected and require it
    // to be accepted; here the missing connection decides.
    EXPECT_FALSE(enter.isAccepted());
}

}  // namespace
}  // namespace hxr::transfer

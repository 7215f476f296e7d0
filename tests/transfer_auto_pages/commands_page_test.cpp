// The command page's widgets over its model: the painted list with its cut cells, the buttons,
// a real drop of files, the real editor dialog and the ZIP box.
#include "transfer/screens/auto/commands_page.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include "transfer/screens/auto/command_list_view.h"
#include "transfer/screens/elements/buddy_spin.h"
#include "transfer_auto_pages/commands_fixture.h"
#include "transfer_dialogs/dialog_test_support.h"

namespace hxr::transfer::commands_test {
namespace {

using Page = CAutoSelFileDlg;

// Drives the command page with mouse, key and drop events and checks the outcome in the model and
// in the list. SetUp builds the page over the model_ of the base fixture, so a test can change one
// side and look at the other. Controls are found by object name, which is the decimal text of
// their id. Message boxes and dialogs are answered while the click that opens them is still being
// handled, so their answers have to be set up before that click.
class CommandsPageTest : public CommandsTest {
  protected:
    // The window has to be exposed before anything is clicked or grabbed; a failed ASSERT here
    // keeps the test body from running.
    void SetUp() override {
        page_ = std::make_unique<Page>(model_, nullptr);
        page_->resize(460, 320);
        page_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
    }
    // Puts the scripted editor back in place of the page's real dialog.
    void ScriptEditor() {
        // The names are recorded before Accept runs, so opened_ holds what the editor was opened
        // with. The result of Accept is passed on as the answer, and no window appears.
        model_.SetEditorRunner([this](CInputFileNameDlgModel& editor) {
            opened_.push_back(
                {editor.type(), editor.pc_name(), editor.terminal_name(), editor.new_name()});
            return editor.Accept();
        });
    }
    // Gives null unless a child has both this name and type T, so callers check the pointer before
    // using it.
    template <typename T = QWidget>
    T* Control(int id) {
        return page_->findChild<T*>(QString::number(id));
    }
    void Click(int id) {
        auto* button = Control<QPushButton>(id);
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // A click on the middle of row `row`'s first cell.
    void ClickRow(int row, bool twice = false) {
        CommandListView& list = page_->list();
        const QRect cell = list.visualRect(list.model()->index(row, 0));
        // A double click is sent as a click followed by a double click at the same point, as a
        // real mouse would do.
        if (twice) {
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, cell.center());
        } else {
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
        }
    }
    // Returns -1 when nothing is selected; otherwise only the first selected item counts.
    int ListSelection() {
        const QList<QTreeWidgetItem*> items = page_->list().selectedItems();
        return items.isEmpty() ? -1 : page_->list().indexOfTopLevelItem(items.front());
    }

    std::unique_ptr<Page> page_;
};

TEST(CommandListCut, LongTextIsCutFromTheEndWithThreeDots) {
    const QFontMetrics metrics(QApplication::font());
    const QString text = QStringLiteral("\\a\\very\\long\\terminal\\folder\\name.dat");
    const int full = metrics.horizontalAdvance(text);
    // The limit is inclusive: a text exactly as wide as the space is returned whole.
    EXPECT_EQ(CutToWidth(text, metrics, full), text);
    for (const int width :
         {full - 1, full / 2, metrics.horizontalAdvance(QStringLiteral("a...."))}) {
        // A cut that keeps n characters has size n + 3, so left(size - 2) below takes n + 1 of
        // them. With 10 kept, the size is 13 and 11 characters plus dots must be too wide.
        const QString cut = CutToWidth(text, metrics, width);
        EXPECT_TRUE(cut.endsWith(QStringLiteral("..."))) << width;
        EXPECT_TRUE(text.startsWith(cut.chopped(3))) << width;
        EXPECT_LE(metrics.horizontalAdvance(cut), width);
        // One character more would not fit.
        EXPECT_GT(metrics.horizontalAdvance(text.left(cut.size() - 2) + QStringLiteral("...")),
                  width);
    }
    // One pixel does not even hold the dots, so the result is empty and not a part of them.
    EXPECT_EQ(CutToWidth(text, metrics, 1), QString());
}

TEST_F(CommandsPageTest, ListHasItsColumnsShowsTheRenameRowAndCutsWideCells) {
    const QString wide = QStringLiteral("\\") + QString(60, u'w') + QStringLiteral(".dat");
    // The rename command has no PC name but two terminal names; both are shown in the second
    // column and the third stays empty.
    LoadWith({Command(kCmdRename, "", "\\old.dat", "\\new.dat"), Command(kCmdSend, "p.dat", wide)});
    CommandListView& list = page_->list();
    ASSERT_EQ(list.columnCount(), 3);
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(list.columnWidth(column), CommandListView::kColumnWidths[column]);
        EXPECT_EQ(list.headerItem()->text(column), CAutoSelFileModel::ColumnTitle(column));
    }
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.ShownText(0, 0), QStringLiteral("名前変更 "));
    EXPECT_EQ(list.ShownText(0, 1), QString::fromUtf8("\\old.dat ↓ \\new.dat"));
    EXPECT_EQ(list.ShownText(0, 2), QString());
    const QString shown = list.ShownText(1, 1);
    EXPECT_TRUE(shown.endsWith(QStringLiteral("...")));
    EXPECT_LE(list.fontMetrics().horizontalAdvance(shown),
              list.columnWidth(1) - 2 * CommandListView::kCellMargin);
    // The painted rows: a selected row is drawn in the highlight colour, the others in the
    // list's background.
    model_.Select(0);
    const QImage image = list.viewport()->grab().toImage();
    // Row 0's third cell is empty, as checked above, so its centre shows plain background. Row 1
    // is sampled near the top right corner to keep clear of cell text.
    const QPoint selected = list.visualRect(list.model()->index(0, 2)).center();
    const QPoint other = list.visualRect(list.model()->index(1, 2)).topRight() + QPoint(-2, 1);
    EXPECT_EQ(image.pixelColor(selected), list.palette().color(QPalette::Highlight));
    EXPECT_EQ(image.pixelColor(other), list.palette().color(QPalette::Base));
    // Wider column, less cut.
    list.setColumnWidth(1, 2000);
    EXPECT_EQ(list.ShownText(1, 1), wide);
}

TEST_F(CommandsPageTest, ButtonsMoveAndDeleteAndTheListSelectionFollows) {
    LoadWith(Sends(3));
    ClickRow(0);
    EXPECT_EQ(model_.selected(), 0);
    Click(Page::kUpButton);  // the top: nothing
    EXPECT_EQ(TerminalNames().front(), QStringLiteral("\\f00.dat"));
    // The selection travels with the command: \f00.dat goes from row 0 to 1 to 2, and the third
    // click finds it last. Were the selection to stay on row 0, the clicks would only swap the
    // first two commands back and forth.
    Click(Page::kDownButton);
    Click(Page::kDownButton);
    Click(Page::kDownButton);  // the bottom: nothing
    EXPECT_EQ(TerminalNames(), (QStringList{"\\f01.dat", "\\f02.dat", "\\f00.dat"}));
    EXPECT_EQ(ListSelection(), 2);
    // Row 2 was the last one, so after the delete the selection falls back to row 1, the new last
    // row.
    Click(Page::kDeleteButton);
    EXPECT_EQ(page_->list().topLevelItemCount(), 2);
    EXPECT_EQ(ListSelection(), 1);
    EXPECT_TRUE(doc_.IsModified());
}

TEST_F(CommandsPageTest, DroppedFilesBecomeCommandsThroughTheEditor) {
    ScriptEditor();
    LoadWith({});
    // The drag and drop events only point to this data and do not own it, so it has to outlive
    // both.
    auto data = std::make_unique<QMimeData>();
    data->setUrls(
        {QUrl::fromLocalFile(MakeFile("send/a.dat")), QUrl::fromLocalFile(MakeFile("recv/b.dat"))});
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(page_.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(page_.get(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    // The commands may arrive after the drop event has returned, so the test waits for both.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model_.commands().size() == 2; }, 10000));
    EXPECT_EQ(page_->list().topLevelItemCount(), 2);
    // The file made under recv becomes a receive command, and its terminal name is just the file
    // name behind a backslash.
    EXPECT_EQ(page_->list().topLevelItem(1)->text(0), QStringLiteral("受信 "));
    EXPECT_EQ(page_->list().topLevelItem(1)->text(1), QStringLiteral("\\b.dat"));
}

TEST_F(CommandsPageTest, AddAndDoubleClickOpenTheRealEditor) {
    LoadWith(Sends(1));
    {
        test::WhenModal fill([](QWidget* dialog) {
            auto* pc = dialog->findChild<QLineEdit*>(QStringLiteral("1137"));
            auto* terminal = dialog->findChild<QLineEdit*>(QStringLiteral("1135"));
            ASSERT_TRUE(pc && terminal);
            pc->setText(QStringLiteral("n.dat"));
            // Typed with a slash on purpose: the stored name is expected with a backslash.
            terminal->setText(QStringLiteral("/n.dat"));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
        });
        Click(Page::kAddButton);
        EXPECT_TRUE(fill.Acted());
    }
    EXPECT_EQ(TerminalNames(), (QStringList{"\\f00.dat", "\\n.dat"}));
    {
        test::WhenModal cancel([](QWidget* dialog) {
            auto* terminal = dialog->findChild<QLineEdit*>(QStringLiteral("1135"));
            ASSERT_NE(terminal, nullptr);
            // The double click must open the editor on the clicked row's own command, not on an
            // empty one.
            EXPECT_EQ(terminal->text(), QStringLiteral("\\f00.dat"));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("2")), Qt::LeftButton);
        });
        ClickRow(0, true);
        EXPECT_TRUE(cancel.Acted());
    }
    EXPECT_EQ(model_.selected(), 0);
    EXPECT_EQ(TerminalNames().size(), 2);
}

TEST_F(CommandsPageTest, AddIsDisabledWith32CommandsAndZipNoLeavesTheBoxUnchecked) {
    // 32 commands are the limit. Loading 31 afterwards must enable the button again, so its state
    // follows each load.
    LoadWith(Sends(32));
    EXPECT_FALSE(Control<QPushButton>(Page::kAddButton)->isEnabled());
    LoadWith(Sends(31));
    EXPECT_TRUE(Control<QPushButton>(Page::kAddButton)->isEnabled());
    auto* zip = Control<QCheckBox>(Page::kZipBox);
    ASSERT_NE(zip, nullptr);
    ExpectBox(kIdNo, Text(CAutoSelFileModel::kTextZipQuestion));
    QTest::mouseClick(zip, Qt::LeftButton);
    EXPECT_FALSE(zip->isChecked());
    ExpectBox(kIdYes, Text(CAutoSelFileModel::kTextZipQuestion));
    QTest::mouseClick(zip, Qt::LeftButton);
    EXPECT_TRUE(zip->isChecked());
    // Typing in the retry edit reaches the model, the spin's arrows clamp.
    auto* retry = Control<QLineEdit>(Page::kRetryEdit);
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->maxLength(), 5);
    retry->selectAll();
    // Typing is not clamped: 12 reaches the model although the arrows stop at 10.
    QTest::keyClicks(retry, QStringLiteral("12"));
    EXPECT_EQ(model_.retry_text(), QStringLiteral("12"));
    auto* spin = Control<BuddySpin>(Page::kRetrySpin);
    ASSERT_NE(spin, nullptr);
    // One step up from 12 lands on the upper limit 10, not on 13; the key press below then steps
    // down to 9.
    QTest::mouseClick(&spin->up(), Qt::LeftButton);
    EXPECT_EQ(retry->text(), QStringLiteral("10"));
    QTest::keyClick(retry, Qt::Key_Down);
    EXPECT_EQ(model_.retry_text(), QStringLiteral("9"));
}

}  // namespace
}  // namespace hxr::transfer::commands_test

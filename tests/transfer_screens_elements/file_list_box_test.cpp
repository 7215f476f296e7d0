/*
 * Drives a list of file names, and the line edit laid over one of its rows, with synthetic keys,
 * clicks and drags. The key table is checked on its own as a pure function; the rest works on real
 * widgets. Both widgets report through posted notices, so a test acts first, lets the event loop
 * deliver, and then compares the codes that a signal spy collected. Reading the fixture's notices
 * also empties its spy, so each read covers just what happened since the last one. Filling is
 * tested against a temporary folder.
 */
#include "transfer/screens/elements/file_list_box.h"

#include <gtest/gtest.h>

#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "transfer/screens/elements/element_messages.h"
#include "transfer/screens/elements/in_place_edit.h"

namespace hxr::transfer {
namespace {

// An anchor of -1 means no item, and a message of 0 means the key gives no notice. Enter and
// Delete accept several selected items, while F2 wants a selection of exactly one, so anchor 0
// with 2 selected gives 0. Backspace is about the folder and not an item, so it works at anchor
// -1.
TEST(FileListKeysTest, KeysAndTheirNotices) {
    struct Row {
        int key, anchor, selected, message;
    } rows[] = {
        {Qt::Key_Return, 0, 1, kMsgItemEnter},
        {Qt::Key_Enter, 2, 3, kMsgItemEnter},
        {Qt::Key_Return, -1, 0, 0},
        {Qt::Key_Delete, 1, 2, kMsgItemDelete},
        {Qt::Key_Delete, -1, 0, 0},
        {Qt::Key_F2, 0, 1, kMsgItemRename},
        {Qt::Key_F2, 0, 2, 0},
        {Qt::Key_F2, -1, 0, 0},
        {Qt::Key_Backspace, -1, 0, kMsgFolderUp},
        {Qt::Key_A, 0, 1, 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(FileListKeyMessage(r.key, r.anchor, r.selected), r.message)
            << r.key << " " << r.anchor << " " << r.selected;
    }
}

struct ListFixture : ::testing::Test {
    ListFixture() : spy(&list, &FileListBox::Notice) {
        list.addItems({"alpha.csv", "beta.dat", "gamma.txt"});
        // The size leaves room for the rows, and the list must be shown so that its rows are laid
        // out and clicks can hit them.
        list.resize(200, 120);
        list.show();
    }
    // Notices in the order they arrived, after the posted ones were delivered.
    QList<int> Notices() {
        QCoreApplication::processEvents();
        QList<int> out;
        for (const auto& args : spy) {
            out.append(args.at(0).toInt());
            // The second argument names the sender, so a receiver serving several lists can tell
            // them apart.
            EXPECT_EQ(args.at(1).value<FileListBox*>(), &list);
        }
        // Without this a later call would return the earlier notices again.
        spy.clear();
        return out;
    }
    // In viewport coordinates, so mouse events aimed here must go to list.viewport() and not to
    // the list itself.
    QPoint Centre(int row) { return list.visualItemRect(list.item(row)).center(); }
    // Declared before the spy, which connects to it on construction and must be gone before it.
    FileListBox list;
    QSignalSpy spy;
};

TEST_F(ListFixture, KeysOnAnAnchoredItemPostTheirNotices) {
    // This selects the row as well as making it current, which F2 needs.
    list.setCurrentRow(1);
    EXPECT_EQ(list.Anchor(), 1);
    QTest::keyClick(&list, Qt::Key_Return);
    QTest::keyClick(&list, Qt::Key_Delete);
    QTest::keyClick(&list, Qt::Key_F2);
    QTest::keyClick(&list, Qt::Key_Backspace);
    // Posted, not sent: nothing before the event loop runs.
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(Notices(), (QList<int>{kMsgItemEnter, kMsgItemDelete, kMsgItemRename, kMsgFolderUp}));
    // The list only reports. Delete leaves all three rows in place and the current row stays at 1,
    // so acting on a notice is up to the receiver.
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.currentRow(), 1);
}

TEST_F(ListFixture, DeleteWithNoItemAnchoredPostsNothing) {
    // Clearing the selection is enough to bring the anchor to -1; the keys that act on an item
    // then have nothing to act on.
    list.clearSelection();
    EXPECT_EQ(list.Anchor(), -1);
    QTest::keyClick(&list, Qt::Key_Delete);
    QTest::keyClick(&list, Qt::Key_Return);
    QTest::keyClick(&list, Qt::Key_F2);
    EXPECT_TRUE(Notices().isEmpty());
}

TEST_F(ListFixture, F2WantsExactlyOneSelectedItem) {
    list.item(0)->setSelected(true);
    // Both rows stay selected only while the list allows multiple selection. In a single selection
    // this call would drop row 0, and the case would no longer be tested.
    list.item(2)->setSelected(true);
    QTest::keyClick(&list, Qt::Key_F2);
    EXPECT_TRUE(Notices().isEmpty());
}

TEST_F(ListFixture, ClickOnTheSelectedItemAsksForARenameAndOnAnotherDoesNot) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, Centre(0));
    EXPECT_TRUE(Notices().isEmpty());  // it was not selected before
    EXPECT_EQ(list.Anchor(), 0);
    // Same row again, now selected by the first click, so this one counts as a wish to rename.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, Centre(0));
    EXPECT_EQ(Notices(), QList<int>{kMsgItemRename});
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, Centre(2));
    EXPECT_TRUE(Notices().isEmpty());
}

TEST_F(ListFixture, DraggingAnItemOffersItsNameAsTextForCopyOnly) {
    QString dragged_text;
    Qt::DropActions offered;
    QList<int> notices_during;
    // Takes the place of QDrag::exec, which would block until a user drops the item.
    list.SetDragRunner([&](QDrag& drag, Qt::DropActions actions) {
        dragged_text = drag.mimeData()->text();
        offered = actions;
        // Read inside the runner to prove that the start notice is out before the drag runs. It
        // also empties the spy, so the last check sees the end notice alone.
        notices_during = Notices();
        return Qt::IgnoreAction;  // dropped nowhere
    });
    list.SetTextDragEnabled(true);
    list.setCurrentRow(1);
    const QPoint from = Centre(1);
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, from);
    // A move has no button of its own, hence NoButton, but the held left button must be in the
    // buttons argument. The 40 pixels exceed Qt's default drag start distance of 10.
    QMouseEvent move(QEvent::MouseMove, from + QPoint(40, 0), list.viewport()->mapToGlobal(from),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &move);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, from + QPoint(40, 0));

    EXPECT_EQ(dragged_text, QStringLiteral("beta.dat"));
    EXPECT_EQ(offered, Qt::CopyAction);
    EXPECT_EQ(notices_during, QList<int>{kMsgDragStart});
    // 1108 follows the drag; the release after a drag is no rename click.
    EXPECT_EQ(Notices(), QList<int>{kMsgDragEnd});
    // A copy leaves the dragged row in the list.
    EXPECT_EQ(list.count(), 3);
}

TEST_F(ListFixture, NoDragWhileDraggingIsOff) {
    bool ran = false;
    // The same gesture as in the test above, but SetTextDragEnabled is not called, so dragging is
    // off by default and the runner must not be reached.
    list.SetDragRunner([&](QDrag&, Qt::DropActions) {
        ran = true;
        return Qt::IgnoreAction;
    });
    list.setCurrentRow(1);
    const QPoint from = Centre(1);
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, from + QPoint(40, 0), list.viewport()->mapToGlobal(from),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &move);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, from);
    EXPECT_FALSE(ran);
}

TEST(FileListFillTest, AddsMatchingFilesButNoFoldersOrHiddenOnes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The mixed cases show that the pattern ignores case; README has no dot, and the hidden file
    // matches by its ending alone.
    for (const char* name : {"b.csv", "a.CSV", "c.txt", "README", ".hidden.csv"}) {
        QFile f(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.csv")));
    FileListBox list;
    // Four names end in .csv whatever the case: a.CSV, b.csv, .hidden.csv and folder.csv. The
    // hidden file and the folder drop out, which leaves 2.
    EXPECT_EQ(list.AddFiles(dir.filePath(QStringLiteral("*.csv"))), 2);
    ASSERT_EQ(list.count(), 2);
    // Sorted by name: b.csv was created first but comes second.
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("a.CSV"));
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("b.csv"));
    list.clear();
    // The pattern *.* means every file, as on Windows, and does not insist on a dot.
    EXPECT_EQ(list.AddFiles(dir.filePath(QStringLiteral("*.*"))), 4);  // README too
    list.clear();
    // A folder that does not exist adds nothing and counts as 0.
    EXPECT_EQ(list.AddFiles(dir.filePath(QStringLiteral("missing/*.*"))), 0);
}

TEST(InPlaceEditTest, EnterAndEscapeBecomeNoticesAndGoNoFurther) {
    // Qt passes a key that a child ignores on to its parent. A count above 0 would mean that
    // Return or Escape leaked out, where a surrounding dialog could close on it.
    struct KeyCatcher : QWidget {
        int keys = 0;
        void keyPressEvent(QKeyEvent*) override { ++keys; }
    } parent;
    InPlaceEdit edit(&parent);
    parent.show();
    edit.setFocus();
    QSignalSpy spy(&edit, &InPlaceEdit::Notice);
    QTest::keyClicks(&edit, QStringLiteral("new.txt"));
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClick(&edit, Qt::Key_Escape);
    QCoreApplication::processEvents();
    // Exactly two: the typed characters raise no notice.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toInt(), kMsgItemEnter);
    EXPECT_EQ(spy.at(1).at(0).toInt(), kMsgRenameCancel);
    EXPECT_EQ(spy.at(0).at(1).value<InPlaceEdit*>(), &edit);
    EXPECT_EQ(parent.keys, 0);
    // Escape only reports the cancel; the typed text stays.
    EXPECT_EQ(edit.text(), QStringLiteral("new.txt"));
}

TEST(InPlaceEditTest, OpensOverTheItemWithItsNameSelected) {
    FileListBox list;
    list.addItems({"one.txt", "two.txt"});
    list.resize(200, 100);
    list.show();
    // OpenOver makes the edit a child of the list's viewport. It is declared after the list so
    // that it is destroyed first; otherwise the viewport would delete an object that lives on the
    // stack.
    InPlaceEdit edit;
    ASSERT_TRUE(edit.OpenOver(list, 1));
    EXPECT_EQ(edit.parentWidget(), list.viewport());
    EXPECT_EQ(edit.geometry(), list.visualItemRect(list.item(1)));
    EXPECT_EQ(edit.selectedText(), QStringLiteral("two.txt"));
    // Row 5 of a list of two is refused.
    EXPECT_FALSE(edit.OpenOver(list, 5));
}

}  // namespace
}  // namespace hxr::transfer

// The transfer error notice and the wait window.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include "transfer/screens/elements/colorref.h"
#include "transfer/screens/elements/control_id.h"
#include "transfer/screens/elements/dialog_window.h"
#include "transfer/screens/elements/transfer_error_notice.h"
#include "transfer/screens/elements/wait_window.h"

namespace hxr::transfer {
namespace {

// A QPointer turns null when its object is deleted, which is how the test sees a notice free
// itself. No test code deletes one.
TEST(TransferErrorNoticeTest, SeveralAreOpenAtOnceAndEachFreesItselfOnClose) {
    QWidget screen;
    screen.show();
    QPointer<TransferErrorNotice> first = TransferErrorNotice::Open(&screen, QStringLiteral("one"));
    QPointer<TransferErrorNotice> second =
        TransferErrorNotice::Open(&screen, QStringLiteral("two\nlines"));
    QPointer<TransferErrorNotice> third = TransferErrorNotice::Open(&screen, QStringLiteral("3"));
    for (const auto& n : {first, second, third}) {
        ASSERT_TRUE(n);
        EXPECT_TRUE(n->isVisible());
        EXPECT_FALSE(n->isModal());
        EXPECT_EQ(n->windowTitle(), ApplicationTitle());
        EXPECT_EQ(n->objectName(), QStringLiteral("192"));
        EXPECT_EQ(n->palette().color(QPalette::Window), FromColorRef(kScreenBackground));
    }
    // The screen must stay usable while notices are open, so none of the three may block it.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Child controls are found by their number, which serves as the object name.
    auto* edit = second->findChild<QPlainTextEdit*>(QStringLiteral("1151"));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("two\nlines"));
    EXPECT_EQ(second->NoticeText(), QStringLiteral("two\nlines"));

    second->close();
    // Keeps the event loop turning until the pointer is null, for at most 10 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(second.isNull(), 10000);  // deleted later, by the event loop
    EXPECT_TRUE(first && first->isVisible());
    EXPECT_TRUE(third && third->isVisible());
    // Escape has to free the notice just as close() does, not merely hide it.
    QTest::keyClick(first.data(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), 10000);
    // The third outlives both others: closing one notice must not touch its neighbours.
    EXPECT_TRUE(third);
    third->close();
    QTRY_VERIFY_WITH_TIMEOUT(third.isNull(), 10000);
}

TEST(DialogWindowTest, IdCaptionModalityAndTheScreensBackground) {
    for (const bool modal : {true, false}) {
        QDialog dialog;
        // The number becomes the object name "189", and the caption serves as both title and
        // accessible name. Both modes are run to show that only the modality differs.
        SetUpDialogWindow(dialog, 189, QStringLiteral("Details"), modal);
        EXPECT_EQ(dialog.objectName(), QStringLiteral("189"));
        EXPECT_EQ(dialog.accessibleName(), QStringLiteral("Details"));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Details"));
        EXPECT_EQ(dialog.isModal(), modal);
        EXPECT_TRUE(dialog.autoFillBackground());
        EXPECT_EQ(dialog.palette().color(QPalette::Window), FromColorRef(kScreenBackground));
    }
}

TEST(WaitWindowTest, ShowsItsTextUntilTheOwnerDestroysIt) {
    QWidget screen;
    screen.show();
    // The caller owns the window through the returned pointer. It is declared after screen, so it
    // goes first even when an assertion ends the test early.
    auto wait = WaitWindow::Open(&screen, QStringLiteral("working"));
    ASSERT_TRUE(wait);
    EXPECT_TRUE(wait->isVisible());
    EXPECT_FALSE(wait->isModal());
    EXPECT_EQ(wait->windowTitle(), ApplicationTitle());
    EXPECT_EQ(wait->palette().color(QPalette::Window), FromColorRef(kScreenBackground));
    auto* text = wait->findChild<QLabel*>(QStringLiteral("1130"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("working"));
    EXPECT_TRUE(text->alignment() & Qt::AlignHCenter);
    // A plain QDialog would hide on Escape; this window has to stay while the work goes on.
    QTest::keyClick(wait.get(), Qt::Key_Escape);
    EXPECT_TRUE(wait->isVisible());  // only the owner ends it
    wait->SetText(QStringLiteral("still working"));
    EXPECT_EQ(wait->WaitText(), QStringLiteral("still working"));
    wait.reset();
    // No event loop is needed here: resetting the pointer deletes the window at once, unlike the
    // notices, which are deleted later.
    EXPECT_EQ(screen.findChild<WaitWindow*>(), nullptr);
}

}  // namespace
}  // namespace hxr::transfer

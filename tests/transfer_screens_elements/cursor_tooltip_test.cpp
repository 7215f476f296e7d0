/*
 * Drives a tooltip through its life with synthetic mouse events and real timers. Update shows it
 * at once and starts the auto-pop timer; resting on the control shows it after the initial delay.
 * Leaving the control or the tip starts the reshow timer, and entering the tip stops that timer.
 * Expiry of either timer, a call to Pop or a click hides the tip.
 */
#include "transfer/screens/elements/cursor_tooltip.h"

#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace hxr::transfer {
namespace {

constexpr int kPop = CursorToolTip::kAutoPopTimerId;
constexpr int kReshow = CursorToolTip::kReshowTimerId;

// sendEvent delivers before it returns, so a test can check timers on the next line, and the event
// may live on the stack.
void Enter(QWidget& w) {
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&w, &enter);
}

void Leave(QWidget& w) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&w, &leave);
}

struct TipFixture : ::testing::Test {
    TipFixture() {
        control.setGeometry(100, 100, 200, 40);
        control.show();
        // The text is fetched through the callback, not stored here, so a test can change the
        // member after this call and still affect the next Update.
        tip.AddTool(&control, [this] { return text; });
        tip.SetShowPosition({120, 110});
        tip.SetDelay(CursorToolTip::kAutoPop, CursorToolTip::kDefaultAutoPopMs);
    }
    QWidget control;
    CursorToolTip tip;
    QString text = QStringLiteral("a_rather_long_file_name_2024.csv");
};

TEST_F(TipFixture, ShowsAtItsPositionWithTheOwnersTextAndStartsTheAutoPopTimer) {
    tip.Update();
    ASSERT_TRUE(tip.IsShown());
    EXPECT_EQ(tip.text(), text);
    EXPECT_EQ(tip.pos(), QPoint(120, 110));
    EXPECT_TRUE(tip.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(tip.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(tip.TimerActive(kPop));
    EXPECT_EQ(tip.TimerInterval(kPop), 10000);
    EXPECT_FALSE(tip.TimerActive(kReshow));
}

TEST_F(TipFixture, NoTextNoTip) {
    text.clear();
    tip.Update();
    EXPECT_FALSE(tip.IsShown());
}

TEST_F(TipFixture, AutoPopTimerPopsTheTip) {
    // Set before Update, which starts the timer with the delay then in force. The 10000 below only
    // limits the wait.
    tip.SetDelay(CursorToolTip::kAutoPop, 1);
    tip.Update();
    ASSERT_TRUE(tip.IsShown());
    QTRY_VERIFY_WITH_TIMEOUT(!tip.IsShown(), 10000);
    EXPECT_FALSE(tip.TimerActive(kPop));
}

TEST_F(TipFixture, MouseOnTheTipStopsTheReshowTimerAndLeavingStartsIt) {
    tip.SetDelay(CursorToolTip::kReshow, 5000);
    tip.Update();
    Leave(control);  // on its way onto the tip
    EXPECT_TRUE(tip.TimerActive(kReshow));
    Enter(tip);
    EXPECT_FALSE(tip.TimerActive(kReshow));
    EXPECT_TRUE(tip.IsShown());
    Leave(tip);
    EXPECT_TRUE(tip.TimerActive(kReshow));
    EXPECT_EQ(tip.TimerInterval(kReshow), 5000);
}

TEST_F(TipFixture, ReshowTimerPopsTheTipAfterTheMouseLeftIt) {
    tip.SetDelay(CursorToolTip::kReshow, 1);
    tip.Update();
    Enter(tip);
    Leave(tip);
    QTRY_VERIFY_WITH_TIMEOUT(!tip.IsShown(), 10000);
}

TEST_F(TipFixture, RestingOnTheControlShowsTheTip) {
    tip.SetDelay(CursorToolTip::kInitial, 1);
    Enter(control);
    QTRY_VERIFY_WITH_TIMEOUT(tip.IsShown(), 10000);
    EXPECT_EQ(tip.text(), text);
}

TEST_F(TipFixture, PopHidesAndStopsBothTimers) {
    tip.Update();
    // Starts the reshow timer beside the auto-pop timer from Update, so that Pop has both to stop.
    Leave(tip);
    tip.Pop();
    EXPECT_FALSE(tip.IsShown());
    EXPECT_FALSE(tip.TimerActive(kPop));
    EXPECT_FALSE(tip.TimerActive(kReshow));
}

TEST(CursorToolTipTest, ClickOnTheTipPopsItAndReachesTheControlBelow) {
    QPushButton below(QStringLiteral("below"));
    below.setGeometry(300, 300, 200, 60);
    below.show();
    QSignalSpy clicked(&below, &QPushButton::clicked);
    CursorToolTip tip;
    tip.AddTool(&below, [] { return QStringLiteral("tip over the button"); });
    tip.SetShowPosition({310, 310});
    tip.Update();
    ASSERT_TRUE(tip.IsShown());
    // Both are top-level widgets, so their geometries share screen coordinates and the tip must
    // really lie over the button.
    ASSERT_TRUE(below.geometry().contains(tip.geometry().center()));

    // (4, 4) in the tip is (314, 314) on the screen and thus (14, 14) in the button, which must
    // receive the click exactly once.
    QTest::mouseClick(&tip, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_FALSE(tip.IsShown());
    EXPECT_EQ(clicked.count(), 1);
}

}  // namespace
}  // namespace hxr::transfer

// The date dialog: a year either side of now, the result at local midnight.
#include "transfer/screens/dialogs/date_dialog.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QPushButton>
#include <QTest>
#include <ctime>
#include <optional>

#include "support/scoped_env.h"
#include "transfer/core/schedule_time.h"
#include "transfer/screens/elements/control_id.h"
#include "transfer/screens/model/date_dialog_model.h"
#include "transfer_dialogs/dialog_test_support.h"

namespace hxr::transfer {
namespace {

using test::WhenModal;

// Local time of a test zone with daylight saving, so midnight is not a fixed offset.
class DateDialogTest : public ::testing::Test {
  protected:
    // The zone must be in force before LocalTimeAt is called, and tzset makes the C library read
    // TZ again. LocalTimeAt takes no seconds, so the 56 are added afterwards.
    DateDialogTest() {
        tz_.emplace("TZ", "Europe/Berlin");
        tzset();
        now_ = LocalTimeAt(2026, 7, 15, 12, 34) + 56;
    }
    ~DateDialogTest() override {
        // TZ is restored first and then read again. The optional allows this: a plain member would
        // be destroyed only after this body, too late for tzset.
        tz_.reset();
        tzset();
    }

    std::optional<sio_test::ScopedEnv> tz_;
    int64_t now_ = 0;  // 2026-07-15 12:34:56 local (summer time)
};

TEST_F(DateDialogTest, TheCalendarReachesAYearEitherSideAndStartsOnTheStoredDay) {
    const CInputDateDlgModel model(LocalTimeAt(2026, 8, 1, 9, 30), now_);
    EXPECT_EQ(model.minimum(), QDate(2025, 7, 15));
    EXPECT_EQ(model.maximum(), QDate(2027, 7, 15));
    EXPECT_EQ(model.selected(), QDate(2026, 8, 1));
    // A stored day outside the reach starts on the nearest day inside it.
    EXPECT_EQ(CInputDateDlgModel(0, now_).selected(), QDate(2025, 7, 15));
    // Time 0 lies in 1970 and gives the minimum; three times 365 days after now is July 2029 and
    // gives the maximum.
    EXPECT_EQ(CInputDateDlgModel(now_ + 3 * 31536000LL, now_).selected(), QDate(2027, 7, 15));
}

TEST_F(DateDialogTest, TheResultIsTheChosenDayAtLocalMidnight) {
    CInputDateDlgModel model(now_, now_);
    // The last two are the days Berlin changes its clocks. Midnight on 29 March is still winter
    // time and on 25 October still summer time, so an offset taken from noon or from now would be
    // an hour out.
    for (const QDate day : {QDate(2026, 1, 10), QDate(2026, 3, 29), QDate(2026, 10, 25)}) {
        model.Select(day);
        const int64_t t = model.Result();
        EXPECT_EQ(t, LocalTimeAt(day.year(), day.month(), day.day(), 0, 0));
        EXPECT_EQ(FormatLocalTime(QStringLiteral("%Y-%m-%d %H:%M:%S"), t),
                  day.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"));
    }
    // Select also holds a day to the allowed reach.
    model.Select(QDate(2030, 1, 1));
    EXPECT_EQ(model.selected(), model.maximum());
}

TEST_F(DateDialogTest, AYearBefore1900GivesZero) {
    // Only reachable when the clock itself is that far back.
    const int64_t long_ago = -2300000000LL;  // 1897
    CInputDateDlgModel model(long_ago, long_ago);
    // Guards the premise: had the day been moved to 1900 or later, a zero would prove nothing.
    ASSERT_LT(model.selected().year(), 1900);
    EXPECT_EQ(model.Result(), 0);
}

TEST_F(DateDialogTest, TheDialogLimitsItsCalendarAndTakesTheClickedDayOnOk) {
    CInputDateDlgModel model(now_, now_);
    QtDateDialogRunner runner(nullptr);
    QDate minimum, maximum, shown;
    QString title;
    // Prepared before Run, which blocks until the dialog closes. The limits and the starting day
    // are read before the selection is changed. The calendar is found under 1131, OK under 1 and
    // Cancel under 2.
    WhenModal act([&](QWidget* w) {
        auto* calendar = w->findChild<QCalendarWidget*>(QStringLiteral("1131"));
        ASSERT_NE(calendar, nullptr);
        title = w->windowTitle();
        minimum = calendar->minimumDate();
        maximum = calendar->maximumDate();
        shown = calendar->selectedDate();
        calendar->setSelectedDate(QDate(2026, 9, 3));
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
    });
    ASSERT_TRUE(runner.Run(model));
    EXPECT_TRUE(act.Acted());
    EXPECT_EQ(title, ApplicationTitle());
    EXPECT_EQ(minimum, QDate(2025, 7, 15));
    EXPECT_EQ(maximum, QDate(2027, 7, 15));
    EXPECT_EQ(shown, QDate(2026, 7, 15));
    EXPECT_EQ(model.Result(), LocalTimeAt(2026, 9, 3, 0, 0));
}

TEST_F(DateDialogTest, CancelKeepsTheStoredDay) {
    CInputDateDlgModel model(now_, now_);
    QtDateDialogRunner runner(nullptr);
    WhenModal act([&](QWidget* w) {
        // A different day is picked before cancelling, so the test fails if the dialog writes the
        // selection to the model straight away.
        w->findChild<QCalendarWidget*>(QStringLiteral("1131"))->setSelectedDate(QDate(2026, 9, 3));
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("2")), Qt::LeftButton);
    });
    EXPECT_FALSE(runner.Run(model));
    EXPECT_EQ(model.selected(), QDate(2026, 7, 15));
}

}  // namespace
}  // namespace hxr::transfer

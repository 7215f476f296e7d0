// The start-time page on real widgets: its controls, the edits that take any five characters,
// the arrows that clamp, the enabling as the user clicks, the weekday rule and the real date
// dialog behind the date button.
#include "transfer/screens/auto/schedule_page.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "transfer/screens/elements/buddy_spin.h"
#include "transfer/screens/elements/colorref.h"
#include "transfer_auto_pages/schedule_fixture.h"
#include "transfer_dialogs/dialog_test_support.h"

namespace hxr::transfer::schedule_test {
namespace {

// Puts the real page on the base fixture's model. The page is a member of this class, so it is
// destroyed before the model it refers to.
class SchedulePageTest : public ScheduleTest {
  protected:
    // page_ is built before SetUp could run, so the base constructor must already have made the
    // model. The wait makes sure the window is on screen before a test clicks in it.
    SchedulePageTest() : page_(*model_, nullptr) {
        page_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&page_));
    }

    // A control's number is its object name. The result is nullptr when there is no such child or
    // when it is not a T, so asking for the right type is part of the check.
    template <typename T = QWidget>
    T* Control(int id) {
        return page_.findChild<T*>(QString::number(id));
    }
    // Clicks near the left edge because a Qt check box or radio button reacts on its indicator and
    // label, which the centre of a wide one can miss.
    void Click(int id) { QTest::mouseClick(Control(id), Qt::LeftButton, {}, QPoint(6, 8)); }

    CAutoScheduleDlg page_;
};

TEST_F(SchedulePageTest, EveryControlIsThereOnTheGreyBaseAndTheExternalStartIsHidden) {
    EXPECT_EQ(page_.BackgroundColor(), kScreenBackground);
    for (int id : {1117, 1082, 1083, 1084, 1085, 1089, 1090, 1081}) {
        ASSERT_NE(Control(id), nullptr) << id;
        EXPECT_TRUE(Control(id)->isVisible()) << id;
    }
    for (int day = 0; day < 7; ++day) {
        // The boxes run from 1091 for Sunday to 1097 for Saturday, so days 1 and 5 are 1092 and
        // 1096.
        auto* box = Control<QCheckBox>(1091 + day);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->isChecked(), day == 1 || day == 5);
    }
    for (const ScheduleEditInfo& info : kScheduleEdits) {
        auto* edit = Control<QLineEdit>(info.edit_id);
        ASSERT_NE(edit, nullptr) << info.edit_id;
        ASSERT_NE(Control<BuddySpin>(info.spin_id), nullptr) << info.spin_id;
        EXPECT_EQ(edit->maxLength(), 5);
        EXPECT_EQ(edit->isVisible(), info.edit_id != 1109);
    }
    // Hidden but still there: the 1109 edit is filled below with its port like the visible ones.
    for (int id : {1107, 1108, 1109, 1110}) EXPECT_FALSE(Control(id)->isVisible()) << id;
    EXPECT_EQ(Control<QLineEdit>(1101)->text(), QStringLiteral("9"));
    EXPECT_EQ(Control<QLineEdit>(1104)->text(), QStringLiteral("5"));
    EXPECT_EQ(Control<QLineEdit>(1109)->text(), QStringLiteral("10000"));
    EXPECT_TRUE(Control<QRadioButton>(1084)->isChecked());
    EXPECT_EQ(Control<QPushButton>(1089)->text(), QStringLiteral("2026年7月1日から開始"));
}

TEST_F(SchedulePageTest, TypedTextIsKeptUnclampedUntilAnArrowIsUsed) {
    // Needed first, because the day edit is disabled in the other cycles and would take no keys.
    Click(1085);  // monthly: the day edit takes input
    QLineEdit* day = Control<QLineEdit>(1098);
    day->selectAll();
    QTest::keyClicks(day, QStringLiteral("4000123"));
    EXPECT_EQ(day->text(), QStringLiteral("40001"));
    EXPECT_EQ(model_->EditText(kEditDay), QStringLiteral("40001"));
    EXPECT_TRUE(doc_->IsModified());
    // The page checks it as typed.
    ExpectBox(RangeText(1, 31));
    EXPECT_FALSE(model_->Validate());

    // 40001 plus 1 is far above the range and lands on 31. The Down key in the edit then steps
    // like the arrow button, from 31 to 30.
    QTest::mouseClick(&page_.spin(kEditDay).up(), Qt::LeftButton);
    EXPECT_EQ(day->text(), QStringLiteral("31"));
    QTest::keyClick(day, Qt::Key_Down);
    EXPECT_EQ(day->text(), QStringLiteral("30"));
    QTest::mouseClick(&page_.spin(kEditHour).down(), Qt::LeftButton);
    EXPECT_EQ(Control<QLineEdit>(1101)->text(), QStringLiteral("8"));
}

// The rows build on each other: each click starts from the state the previous one left, so their
// order matters.
TEST_F(SchedulePageTest, ClicksOn1117AndTheRadiosEnableTheControlsOfTheCycle) {
    struct Step {
        int click;
        std::vector<int> enabled;
        std::vector<int> disabled;
    };
    // The second click on 1117 brings back the monthly controls from the third row, which shows
    // that switching off does not forget the chosen cycle.
    const Step steps[] = {
        {1082, {1082, 1085, 1101, 1104}, {1086, 1089, 1090, 1091, 1098}},
        {1083, {1086, 1087, 1088, 1089}, {1090, 1097, 1098, 1099}},
        {1085, {1098, 1099, 1100}, {1086, 1089, 1090}},
        {1117, {1101, 1102, 1104, 1105}, {1082, 1083, 1084, 1085, 1098, 1099, 1100}},
        {1117, {1082, 1098, 1099}, {1086, 1090}},
        {1084, {1090, 1091, 1097}, {1086, 1098}},
    };
    for (const Step& s : steps) {
        Click(s.click);
        for (int id : s.enabled) EXPECT_TRUE(Control(id)->isEnabled()) << s.click << ": " << id;
        for (int id : s.disabled) EXPECT_FALSE(Control(id)->isEnabled()) << s.click << ": " << id;
    }
    EXPECT_TRUE(doc_->IsModified());
}

// The setting starts with Monday and Friday, 0x22. The first click leaves 0x20 without a box, and
// the second is refused.
TEST_F(SchedulePageTest, ClearingTheLastWeekdayChecksItAgain) {
    Click(1092);  // Monday off; Friday is left
    ExpectBox(Text(CAutoScheduleModel::kMsgSpecifyWeekday));
    Click(1096);
    // Qt has already cleared the box by the time the model refuses, so the page must set it again
    // from the model.
    EXPECT_TRUE(Control<QCheckBox>(1096)->isChecked());
    EXPECT_EQ(model_->fields().week, 0x20);
    EXPECT_EQ(LastBox(), Text(CAutoScheduleModel::kMsgSpecifyWeekday));
}

TEST_F(SchedulePageTest, TheDateButtonRunsTheDateDialogAndShowsTheDay) {
    // The date button is enabled only in this cycle.
    Click(1083);
    QDate shown;
    // Set up before the click on 1089, because that click does not return until the dialog is
    // closed. A failed ASSERT in the lambda leaves only the lambda.
    test::WhenModal act([&](QWidget* w) {
        auto* calendar = w->findChild<QCalendarWidget*>(QStringLiteral("1131"));
        ASSERT_NE(calendar, nullptr);
        shown = calendar->selectedDate();
        calendar->setSelectedDate(QDate(2026, 9, 3));
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
    });
    Click(1089);
    EXPECT_TRUE(act.Acted());
    EXPECT_EQ(shown, QDate(2026, 7, 1));
    EXPECT_EQ(Control<QPushButton>(1089)->text(), QStringLiteral("2026年9月3日から開始"));
    EXPECT_EQ(model_->fields().start_date, LocalTimeAt(2026, 9, 3, 0, 0));
}

TEST_F(SchedulePageTest, AFailedCheckFocusesItsEdit) {
    // A widget has the keyboard focus only in the active window, so without this the hasFocus
    // check would fail for the wrong reason.
    page_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page_));
    QLineEdit* minute = Control<QLineEdit>(1104);
    minute->setFocus();
    minute->selectAll();
    QTest::keyClicks(minute, QStringLiteral("75"));
    // Moves the focus away, so that finding it on the minute edit later can only come from the
    // failed check. The text is selected as well, ready to be typed over.
    Control<QLineEdit>(1101)->setFocus();
    ExpectBox(RangeText(0, 59));
    EXPECT_FALSE(model_->Validate());
    EXPECT_TRUE(minute->hasFocus());
    EXPECT_EQ(minute->selectedText(), QStringLiteral("75"));
}

}  // namespace
}  // namespace hxr::transfer::schedule_test

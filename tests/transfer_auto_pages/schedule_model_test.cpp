// The start-time page's rules: the range checks in their order whatever the cycle, the weekday
// rule, the enabling table, the arrows that clamp while typing does not, the date button, and
// load and collect (also through the settings file).
#include <QDate>
#include <vector>

#include "transfer/screens/model/date_dialog_model.h"
#include "transfer_auto_pages/schedule_fixture.h"

namespace hxr::transfer::schedule_test {
namespace {

using Model = CAutoScheduleModel;

// One text that must fail, with the two bounds its message has to name. The bounds are written out
// here instead of read from kScheduleEdits, so a wrong table entry shows up as well.
struct RangeCase {
    ScheduleEdit edit;
    const char* text;
    int low;
    int high;
};

// Each bound just outside, and texts that are no whole number (never read as 0).
const RangeCase kFailing[] = {
    {kEditGapDays, "0", 1, 365},    {kEditGapDays, "366", 1, 365}, {kEditGapDays, "", 1, 365},
    {kEditDay, "0", 1, 31},         {kEditDay, "32", 1, 31},       {kEditDay, "abc", 1, 31},
    {kEditHour, "-1", 0, 23},       {kEditHour, "24", 0, 23},      {kEditHour, "1.5", 0, 23},
    {kEditMinute, "60", 0, 59},     {kEditMinute, " 5", 0, 59},    {kEditMinute, "-", 0, 59},
    {kEditMinute, "\uFF11", 0, 59},  // a full-width digit
};

// Each row spoils a single field of an otherwise valid setting and repeats that for each cycle, so
// a field the chosen cycle does not use is still checked.
TEST_F(ScheduleTest, EachFieldOutsideItsRangeFailsWithItsBoundsWhateverTheCycle) {
    for (int cycle = kCycleDaily; cycle <= kCycleMonthly; ++cycle) {
        for (const RangeCase& c : kFailing) {
            SCOPED_TRACE(testing::Message()
                         << "cycle " << cycle << " edit " << c.edit << " \"" << c.text << "\"");
            // Loading again replaces the text spoiled by the previous row. Without it an earlier
            // bad field could fail first and show other bounds.
            model_->Load(ValidSetting());
            model_->SetCycle(cycle);
            model_->SetEditText(c.edit, QString::fromUtf8(c.text));
            std::vector<int> focused;
            // The lambda writes to a vector that lives for one row only, so the connection is cut
            // again right after Validate, before that vector goes away.
            const auto hook = QObject::connect(model_.get(), &Model::focusControl,
                                               [&](int id) { focused.push_back(id); });
            // The box count runs on through the loops, so a row compares against its own starting
            // value instead of a fixed number.
            const int before = BoxCount();
            ExpectBox(RangeText(c.low, c.high));
            EXPECT_FALSE(model_->Validate());
            QObject::disconnect(hook);
            EXPECT_EQ(BoxCount(), before + 1);
            EXPECT_EQ(LastBox(), RangeText(c.low, c.high));
            // Comparing whole vectors demands exactly one focus request for the right edit. A
            // second request, or one for another field, fails too; a bad day must give just
            // {1098}.
            EXPECT_EQ(focused, std::vector<int>{kScheduleEdits[c.edit].edit_id});
            // What was typed stays.
            EXPECT_EQ(model_->EditText(c.edit), QString::fromUtf8(c.text));
        }
    }
}

// The counterpart of the failing table: the low and high values themselves belong to the range, so
// gap days of 1 and of 365 both pass.
TEST_F(ScheduleTest, EveryBoundItselfPasses) {
    // The loop number serves both as the enum value and as the row in kScheduleEdits, so the enum
    // and the table must keep the same order.
    for (int e = kEditGapDays; e <= kEditMinute; ++e) {
        const auto edit = static_cast<ScheduleEdit>(e);
        for (const int value : {kScheduleEdits[e].low, kScheduleEdits[e].high}) {
            model_->Load(ValidSetting());
            model_->SetEditText(edit, QString::number(value));
            EXPECT_TRUE(model_->Validate()) << "edit " << e << " value " << value;
        }
    }
    // Checked once after the loop: a box for any accepted bound would leave the count above 0.
    EXPECT_EQ(BoxCount(), 0);
}

// The daily cycle has no use for the day of the month, yet the day is checked. The 40 comes in
// through Load, which shows that loading does not pull a stored number into its range.
TEST_F(ScheduleTest, DayFortyWithTheDailyCycleFailsWithOneAndThirtyOne) {
    CAutoCommParam s = ValidSetting();
    s.cycle = kCycleDaily;
    s.day = 40;
    model_->Load(s);
    ExpectBox(RangeText(1, 31));
    EXPECT_FALSE(model_->Validate());
    EXPECT_EQ(LastBox(), RangeText(1, 31));
}

// Several fields are wrong at once and are repaired one at a time in the order of the checks.
// After a repair the next message must belong to the next field, which pins the order down.
TEST_F(ScheduleTest, ChecksRunInTheirOrderAndStopAtTheFirstFailure) {
    // Minute, hour, day and gap all wrong, and no weekday: only the gap's message shows.
    CAutoCommParam s = ValidSetting();
    // The empty week has to come in through Load, because SetWeekday refuses to clear the last
    // checked day.
    s.week = 0;
    s.day = 0;
    model_->Load(s);
    model_->SetEditText(kEditMinute, QStringLiteral("77"));
    model_->SetEditText(kEditHour, QStringLiteral("x"));
    model_->SetEditText(kEditGapDays, QStringLiteral("999"));
    // Listed in the order Validate checks them. The good values are the upper bounds, so a
    // repaired field cannot fail again in a later pass.
    const std::pair<ScheduleEdit, QString> repairs[] = {
        {kEditGapDays, QStringLiteral("365")},
        {kEditDay, QStringLiteral("31")},
        {kEditHour, QStringLiteral("23")},
        {kEditMinute, QStringLiteral("59")},
    };
    // First pass: gap 999 shows 1 to 365 and is set to 365. Second pass: day 0 shows 1 to 31 and
    // is set to 31. Hour and minute follow the same way, and after four passes only the missing
    // weekday is left.
    for (const auto& [edit, good] : repairs) {
        const QString shown = RangeText(kScheduleEdits[edit].low, kScheduleEdits[edit].high);
        ExpectBox(shown);
        EXPECT_FALSE(model_->Validate());
        EXPECT_EQ(LastBox(), shown);
        model_->SetEditText(edit, good);
    }
    // The weekday check comes last, whatever the cycle (weekly is not chosen here).
    model_->SetCycle(kCycleMonthly);
    ExpectBox(Text(Model::kMsgSpecifyWeekday));
    EXPECT_FALSE(model_->Validate());
    EXPECT_EQ(LastBox(), Text(Model::kMsgSpecifyWeekday));
    model_->SetWeekday(3, true);
    EXPECT_TRUE(model_->Validate());
    // Four range messages and one weekday message. The Validate that passed at the end added none.
    EXPECT_EQ(BoxCount(), 5);
}

// The week is a bit mask with day n at bit n, so day 5 is 0x20 and day 0 is 0x01. The rule is that
// the mask never becomes 0 through SetWeekday.
TEST_F(ScheduleTest, UncheckingTheLastWeekdayShows7006AndKeepsItChecked) {
    CAutoCommParam s = ValidSetting();
    s.week = 0x20;  // Friday only
    model_->Load(s);
    int refreshed = 0;
    // Connected after Load, so only signals from the calls below are counted.
    QObject::connect(model_.get(), &Model::changed, [&] { ++refreshed; });
    ExpectBox(Text(Model::kMsgSpecifyWeekday));
    EXPECT_FALSE(model_->SetWeekday(5, false));
    EXPECT_EQ(model_->fields().week, 0x20);
    // The signal is needed even though the mask stays as it was: a check box clears itself when
    // clicked and has to be told to show the stored state again.
    EXPECT_GE(refreshed, 1);  // the page shows the check again
    EXPECT_FALSE(doc_->IsModified());
    // Another day can go once a second one is checked.
    EXPECT_TRUE(model_->SetWeekday(0, true));
    // Adding day 0 made the mask 0x21, so clearing day 5 leaves 0x01 and is allowed.
    EXPECT_TRUE(model_->SetWeekday(5, false));
    EXPECT_EQ(model_->fields().week, 0x01);
    EXPECT_TRUE(doc_->IsModified());
}

// Controls of each cycle, and which cycle enables them (-1: always enabled).
struct Enabling {
    int id;
    int cycle;
};
// The rows with -1 stay enabled even when the 1117 box is off. The radios 1082 to 1085 are missing
// here because they follow that box and not the cycle; the test checks them apart.
const Enabling kEnabling[] = {
    {1086, kCycleEveryNDays},
    {1087, kCycleEveryNDays},
    {1088, kCycleEveryNDays},
    {1089, kCycleEveryNDays},
    {1090, kCycleWeekly},
    {1091, kCycleWeekly},
    {1097, kCycleWeekly},
    {1098, kCycleMonthly},
    {1099, kCycleMonthly},
    {1100, kCycleMonthly},
    {1101, -1},
    {1102, -1},
    {1104, -1},
    {1105, -1},
    {1117, -1},
    {1107, -1},
    {1109, -1},
};

// Runs through each pairing of the 1117 box and the cycle on one model, so controls enabled by the
// previous pairing must also be switched off again.
TEST_F(ScheduleTest, The1117BoxAndTheCycleEnableTheirControls) {
    for (const bool enable : {false, true}) {
        for (int cycle = kCycleDaily; cycle <= kCycleMonthly; ++cycle) {
            SCOPED_TRACE(testing::Message() << "enable " << enable << " cycle " << cycle);
            model_->SetEnable(enable);
            model_->SetCycle(cycle);
            for (int radio = 1082; radio <= 1085; ++radio) {
                EXPECT_EQ(model_->IsEnabled(radio), enable) << radio;
            }
            for (const Enabling& e : kEnabling) {
                // For 1098 this is true only with the box on and the monthly cycle chosen. For
                // 1101 the -1 makes it true in each pass.
                const bool expected = e.cycle < 0 || (enable && e.cycle == cycle);
                EXPECT_EQ(model_->IsEnabled(e.id), expected) << e.id;
            }
        }
    }
}

// Typing only cuts the length, so 1234567 becomes 12345 although the gap ends at 365. The range is
// applied by Step alone, and Validate reports what was typed.
TEST_F(ScheduleTest, TypingIsFreeUpToFiveCharactersAndOnlyTheArrowsClamp) {
    model_->SetEditText(kEditDay, QStringLiteral("40"));
    EXPECT_EQ(model_->EditText(kEditDay), QStringLiteral("40"));
    model_->SetEditText(kEditGapDays, QStringLiteral("1234567"));
    EXPECT_EQ(model_->EditText(kEditGapDays), QStringLiteral("12345"));
    struct StepCase {
        ScheduleEdit edit;
        const char* from;
        int delta;
        const char* to;
    };
    // A number is stepped first and clamped afterwards: 40 - 1 is 39 and ends at 31, not 30. A
    // text that is no number goes to the low bound whatever the direction: "abc" with +1 gives
    // hour 0, where reading it as 0 would give 1.
    const StepCase steps[] = {
        {kEditDay, "40", +1, "31"},
        {kEditDay, "40", -1, "31"},
        {kEditDay, "0", -1, "1"},
        {kEditDay, "30", +1, "31"},
        {kEditDay, "31", +1, "31"},
        {kEditHour, "0", -1, "0"},
        {kEditHour, "abc", +1, "0"},
        {kEditMinute, "", -1, "0"},
        {kEditGapDays, "", +1, "1"},
        {kEditGapDays, "12345", -1, "365"},
        {kEditListenPort, "65535", +1, "65535"},
        {kEditListenPort, "0", +1, "1"},
    };
    for (const StepCase& s : steps) {
        model_->SetEditText(s.edit, QString::fromUtf8(s.from));
        model_->Step(s.edit, s.delta);
        EXPECT_EQ(model_->EditText(s.edit), QString::fromUtf8(s.to))
            << s.edit << " \"" << s.from << "\" " << s.delta;
    }
}

// Each way of changing the model has to set the document's modified flag by itself, since that
// flag is what the document answers when asked for unsaved changes.
TEST_F(ScheduleTest, EveryChangeMarksTheSettingsModified) {
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"enable", [&] { model_->SetEnable(false); }},
        {"cycle", [&] { model_->SetCycle(kCycleMonthly); }},
        {"weekday", [&] { model_->SetWeekday(2, true); }},
        {"text", [&] { model_->SetEditText(kEditHour, QStringLiteral("7")); }},
        {"arrow", [&] { model_->Step(kEditMinute, 1); }},
        {"remote start", [&] { model_->SetRemoteStart(true); }},
    };
    for (const auto& [what, change] : changes) {
        // Both lines are needed before a change: Load undoes the previous one, and clearing the
        // flag afterwards keeps an earlier change from passing the test for this one.
        model_->Load(ValidSetting());
        doc_->SetModified(false);
        change();
        EXPECT_TRUE(doc_->IsModified()) << what;
    }
    // Loading is no change.
    doc_->SetModified(false);
    model_->Load(ValidSetting());
    EXPECT_FALSE(doc_->IsModified());
}

// Stands in for the date dialog: picks `day` (or cancels) and records what it was given.
class PickDay : public IDateDialogRunner {
  public:
    // An empty `day` plays the user who cancels. The document is held by reference and must
    // outlive this object.
    PickDay(CHxrTransferDoc& doc, std::optional<QDate> day) : doc_(doc), day_(day) {}
    // Returns true for OK and false for Cancel. The preselected day is read before Select
    // overwrites it, and the popup count is taken while the dialog counts as open.
    bool Run(CInputDateDlgModel& dialog) override {
        shown = dialog.selected();
        popups = doc_.PopupCount();
        if (!day_) return false;
        dialog.Select(*day_);
        return true;
    }
    QDate shown;
    // Starts at -1, a count that cannot be mistaken for a real one, so a Run that was never called
    // is noticed.
    int popups = -1;

  private:
    CHxrTransferDoc& doc_;
    std::optional<QDate> day_;
};

// Cancel comes first because it must leave the button text and the modified flag alone; the second
// half then starts from the same stored day.
TEST_F(ScheduleTest, TheDateButtonOpensOnTheStoredDayAndShowsTheChosenOne) {
    EXPECT_EQ(model_->DateButtonText(), QStringLiteral("2026年7月1日から開始"));
    PickDay cancel(*doc_, std::nullopt);
    model_->SetDateDialogRunner(&cancel);
    model_->OnDateButton();
    EXPECT_EQ(cancel.shown, QDate(2026, 7, 1));
    EXPECT_EQ(cancel.popups, 1);
    // The count was 1 inside the dialog and is back at 0, so it is lowered on the cancel path too.
    EXPECT_EQ(doc_->PopupCount(), 0);
    EXPECT_FALSE(doc_->IsModified());
    EXPECT_EQ(model_->DateButtonText(), QStringLiteral("2026年7月1日から開始"));

    PickDay pick(*doc_, QDate(2026, 11, 3));  // winter time again
    model_->SetDateDialogRunner(&pick);
    model_->OnDateButton();
    // The runner is a local object handed over by pointer, so the model must let go of it before
    // the test ends.
    model_->SetDateDialogRunner(nullptr);
    EXPECT_TRUE(doc_->IsModified());
    EXPECT_EQ(model_->DateButtonText(), QStringLiteral("2026年11月3日から開始"));
    CAutoCommParam out = ValidSetting();
    model_->Collect(out);
    // The day is stored as local midnight. A time zone with summer time has another offset in
    // November than in July, so adding whole days of seconds to the old value would miss midnight
    // by an hour.
    EXPECT_EQ(out.opening_day, static_cast<uint32_t>(LocalTimeAt(2026, 11, 3, 0, 0)));
    EXPECT_EQ(out.input_opening_day, out.opening_day);
}

// The values go from Load to Collect, into the document, through the file and back into a fresh
// document and a fresh model. Most differ from ValidSetting, so a default slipping in is noticed.
TEST_F(ScheduleTest, CollectAndLoadGoRoundThroughTheSettingsFile) {
    CAutoCommParam in(1);
    in.enabled = 1;
    in.cycle = kCycleEveryNDays;
    in.what_every_day = 6;
    in.week = 0x41;
    in.day = 28;
    // An old date and 42 odd seconds, to show that Collect keeps only hour and minute: 24 December
    // 2025 23:07:42 comes back as 15 July 2026 23:07:00.
    in.start_time = static_cast<uint32_t>(LocalTimeAt(2025, 12, 24, 23, 7) + 42);
    // The two days differ on purpose. The button shows the input day, so only 29 March may survive
    // the trip and 1 August must be overwritten.
    in.input_opening_day = static_cast<uint32_t>(LocalTimeAt(2026, 3, 29, 0, 0));  // DST day
    in.opening_day = static_cast<uint32_t>(LocalTimeAt(2026, 8, 1, 0, 0));
    in.remote_start = 1;
    in.listen_port = 23456;
    CAutoScheduleModel second(*doc_, *view_, 1);
    // Collect takes today's date from this clock. With the real one the expected start time would
    // change from day to day.
    second.SetClock([this] { return now_; });
    second.Load(in);
    EXPECT_EQ(second.EditText(kEditGapDays), QStringLiteral("6"));
    EXPECT_EQ(second.EditText(kEditHour), QStringLiteral("23"));
    EXPECT_EQ(second.EditText(kEditMinute), QStringLiteral("7"));
    EXPECT_EQ(second.EditText(kEditListenPort), QStringLiteral("23456"));
    ASSERT_TRUE(second.Validate());

    // A reference into the document's own data, so Collect fills the very block that Save writes.
    CAutoCommParam& block = doc_->data().auto_comm[1];
    second.Collect(block);
    ASSERT_TRUE(doc_->Save().ok());
    // A second document on the same path knows only what is in the file, so values that never left
    // memory cannot pass.
    CHxrTransferDoc reread(doc_->path());
    ParamLoadOptions options;
    options.program_folder = dir_.path() + u'/';
    options.now = static_cast<uint32_t>(now_);
    (void)reread.Load(options);
    const CAutoCommParam& out = reread.data().auto_comm[1];
    EXPECT_EQ(out.enabled, 1);
    EXPECT_EQ(out.cycle, kCycleEveryNDays);
    EXPECT_EQ(out.what_every_day, 6);
    EXPECT_EQ(out.week, 0x41);
    EXPECT_EQ(out.day, 28);
    EXPECT_EQ(out.remote_start, 1);
    EXPECT_EQ(out.listen_port, 23456);
    // Today (summer time) at the hour and minute, 0 seconds.
    EXPECT_EQ(out.start_time, static_cast<uint32_t>(LocalTimeAt(2026, 7, 15, 23, 7)));
    // Both days are the one on the button (the stored input), whatever the scheduler moved.
    EXPECT_EQ(out.opening_day, in.input_opening_day);
    EXPECT_EQ(out.input_opening_day, in.input_opening_day);

    CAutoScheduleModel again(*doc_, *view_, 1);
    again.Load(out);
    // Compares all edits, the listen port included, to show that a second load gives the same
    // texts and nothing drifts.
    for (int e = 0; e < kScheduleEditCount; ++e) {
        EXPECT_EQ(again.EditText(static_cast<ScheduleEdit>(e)),
                  second.EditText(static_cast<ScheduleEdit>(e)));
    }
    EXPECT_EQ(again.DateButtonText(), QStringLiteral("2026年3月29日から開始"));
}

// Collect does not rely on an earlier Validate. A text it cannot read as a number leaves the
// number already in the target block.
TEST_F(ScheduleTest, CollectWithoutACheckKeepsStoredNumbersForTextsThatAreNone) {
    model_->SetEditText(kEditDay, QStringLiteral("x"));
    model_->SetEditText(kEditHour, QString());
    CAutoCommParam out = ValidSetting();
    // Put into the target only, not into the model, so finding 9 afterwards shows that the number
    // came from the block itself.
    out.day = 9;
    model_->Collect(out);
    EXPECT_EQ(out.day, 9);
    EXPECT_EQ(out.start_time, ValidSetting().start_time);
}

// The field holds the days left out between two runs: 2 runs every third day, as the scheduler
// reads it, and every language words it so.
TEST_F(ScheduleTest, TheGapFieldKeepsTheSchedulersMeaning) {
    CAutoCommParam s = ValidSetting();
    s.cycle = kCycleEveryNDays;
    model_->Load(s);
    model_->SetEditText(kEditGapDays, QStringLiteral("2"));
    CAutoCommParam out = s;
    model_->Collect(out);
    EXPECT_EQ(out.what_every_day, 2);
    AutoScheduleFields f;
    f.enable = 1;
    f.cycle = out.cycle;
    f.what_every_day = out.what_every_day;
    f.start_time = out.start_time;
    // The day after the test's today, 15 July, so the first run falls on the opening day itself.
    f.opening_day = static_cast<uint32_t>(LocalTimeAt(2026, 7, 16, 0, 0));
    const ScheduleResult first = ComputeSchedule(f, now_);
    ASSERT_TRUE(first.valid);
    EXPECT_EQ(first.next, LocalTimeAt(2026, 7, 16, 9, 5));
    // The second call counts from the run just found, so the opening day has to move along with
    // it.
    f.opening_day = static_cast<uint32_t>(first.next);  // where the run moves it
    const ScheduleResult second = ComputeSchedule(f, first.next);
    // 16 July plus the 2 days left out plus 1 is 19 July. Reading the field as "every 2 days"
    // would give the 18th.
    EXPECT_EQ(second.next, LocalTimeAt(2026, 7, 19, 9, 5));  // two days left out

    EXPECT_EQ(TextId("D136.1088"), QStringLiteral("日おき"));
    // Words such as "every 2 days" would promise a shorter rhythm than the scheduler keeps, so
    // neither translation may use them.
    for (const char* lang : {"En", "Zh"}) {
        ASSERT_TRUE(LoadCatalogue(QStringLiteral(HXR_BIN_DIR "/HxrTransfer%1.qm").arg(lang)));
        const QString words = TextId("D136.1083") + u' ' + TextId("D136.1088");
        // Unloaded before the checks, so the next language and later tests start without this
        // catalogue. The words are already in a string of their own.
        UnloadCatalogue();
        EXPECT_FALSE(words.contains(QStringLiteral("every"), Qt::CaseInsensitive)) << lang;
        EXPECT_FALSE(words.contains(u'每')) << lang;
        EXPECT_FALSE(words.startsWith(u'#')) << lang;
    }
}

}  // namespace
}  // namespace hxr::transfer::schedule_test

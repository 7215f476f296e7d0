/*
 * Drives CAutoScheduler with fakes and a hand-set clock, and checks what starts, what is skipped,
 * what is logged and which next run time results. A test fills in a setting, calls ComputeNextRun
 * to fix the next time, then moves the clock and ticks. A run that falls due is started, dropped
 * with a logged reason, or left in a queue while the mode is taken by another run. The log goes
 * through CommLogWriter to a file and is read back piece by piece, so earlier lines have to be
 * drained before a comparison. The table at the end covers calendar rules and clock changes.
 */
#include "transfer/core/auto_scheduler.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "scheduler_support.h"
#include "transfer/core/comm_log_entry.h"
#include "transfer/core/comm_log_writer.h"

namespace hxr::transfer {
namespace {

using test::At;
using test::FakeSettings;
using test::FakeStarter;
using test::FakeView;
using test::ScopedTz;
using test::StartAt;
using test::Utc;

// The setting number is fixed in the text, so the one placeholder left is the reason. Logged
// numbers count from 1 and scheduler indexes from 0: kSkipped2 belongs to index 1.
const QString kSkipped1 = QString::fromUtf8("自動通信開始を見送りました 設定[1] 理由[%1]");
const QString kSkipped2 = QString::fromUtf8("自動通信開始を見送りました 設定[2] 理由[%1]");
const QString kListening = QString::fromUtf8("待ち受け中");
const QString kSettings = QString::fromUtf8("設定中");
const QString kTimePassed = QString::fromUtf8("指定時刻経過");
const QString kManual = QString::fromUtf8("手動中");

// `number` is the logged number, index plus 1. The expected date has no zero padding except in the
// minutes, as in 9時00分.
QString NextRunLine(int number, const char* when) {
    return QString::fromUtf8("設定[%1]の次回データ転送日時 %2")
        .arg(number)
        .arg(QString::fromUtf8(when));
}

// The fakes around one scheduler, with the clock at `now`.
struct Rig {
    FakeSettings settings;
    FakeView view;
    FakeStarter starter;
    int64_t now = 0;
    // Declared last because it is built from references to the fakes and a lambda that reads
    // `now`; they must exist before it and outlive it.
    CAutoScheduler scheduler{settings, view, starter, [this] { return now; }};

    // The starter gets pointers into this Rig, so a copied or moved Rig would leave them aimed at
    // the old one; tests build it in place.
    Rig() {
        starter.view = &view;
        starter.now = &now;
    }
    // Returns the live settings entry, so a test can turn the daily schedule into another cycle by
    // writing through the reference.
    AutoScheduleFields& Daily(int index, const char* hm) {
        AutoScheduleFields& f = settings.fields.at(index);
        f.enable = 1;
        f.cycle = kCycleDaily;
        f.start_time = StartAt(hm);
        return f;
    }
    // Ticks every 10 s from `from` up to and including `to`.
    void TickThrough(int64_t from, int64_t to) {
        // `to` is ticked only if it lies a multiple of 10 s after `from`: starting at 00:00:05
        // with midnight as the end, the last tick is at 23:59:55.
        for (now = from; now <= to; now += 10) scheduler.Tick();
        // The loop leaves `now` one step past the last tick; stepping back lets a test go on from
        // that tick.
        now -= 10;
    }
};

struct Line {
    char level;
    QString text;
    friend bool operator==(const Line&, const Line&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Line;
// without it a failed comparison would show raw bytes.
void PrintTo(const Line& l, std::ostream* os) {
    *os << l.level << " " << l.text.toStdString();
}

// Berlin time, a log written through the process's writer to a temporary file.
class SchedulerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        HXR_REQUIRE_ZONE(tz_);
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(log_.Install());
        ASSERT_TRUE(log_.Open(dir_.filePath(QStringLiteral("HxrTransfer.log"))));
    }
    // The lines written since the last call.
    std::vector<Line> NewLines() {
        // The file is reread whole on each call and `read_` marks the bytes already handed out.
        // Calling this and dropping the result therefore discards what was logged before the step
        // under test.
        QFile file(dir_.filePath(QStringLiteral("HxrTransfer.log")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray all = file.readAll();
        std::vector<Line> lines;
        for (const QByteArray& raw : all.mid(read_).split('\n')) {
            if (raw.isEmpty()) continue;
            // Splitting at the line feed leaves the carriage return of a CRLF ending on the line,
            // so it is cut off before parsing.
            const CommLogEntry e = ParseLogLine(raw.endsWith('\r') ? raw.chopped(1) : raw);
            EXPECT_EQ(e.id, QStringLiteral("00000"));
            lines.push_back({e.level, e.text});
        }
        read_ = all.size();
        return lines;
    }

    // Members are destroyed in reverse order, so the writer goes before the temporary folder that
    // holds its file, and the zone outlasts both.
    ScopedTz tz_{"Europe/Berlin"};
    QTemporaryDir dir_;
    CommLogWriter log_;
    qsizetype read_ = 0;
};

TEST_F(SchedulerTest, DueInTheMinute_StartsAndAnnouncesTheNextRun) {
    Rig rig;
    rig.Daily(0, "09:00");
    rig.now = At("2024-03-31T08:00+02:00");
    rig.scheduler.ComputeNextRun(0);
    EXPECT_EQ(NewLines(), (std::vector<Line>{{'D', NextRunLine(1, "2024年3月31日 9時00分")}}));

    // 30 s past the planned time is still inside the due minute, so the run starts. The following
    // run is worked out in the same tick, hence the second announcement.
    rig.now = At("2024-03-31T09:00:30+02:00");
    rig.scheduler.Tick();
    ASSERT_EQ(rig.starter.starts.size(), 1u);
    EXPECT_EQ(rig.starter.starts[0].first, 0);
    EXPECT_TRUE(rig.scheduler.DueQueue().empty());
    EXPECT_EQ(Utc(rig.scheduler.NextRun(0)), Utc(At("2024-04-01T09:00+02:00")));
    EXPECT_EQ(NewLines(), (std::vector<Line>{{'D', NextRunLine(1, "2024年4月1日 9時00分")}}));
    EXPECT_TRUE(rig.view.posts.empty());
}

// The limit is exclusive: 59 s late still starts, 60 s late is skipped. Both outcomes move the
// next run to the following day, but only the skip posts the current mode to the view.
TEST_F(SchedulerTest, MissedBySixtySeconds_SkippedAndRescheduled) {
    struct Case {
        int late;  // seconds after 09:00:00
        bool starts;
    };
    for (const Case c : {Case{0, true}, Case{59, true}, Case{60, false}, Case{7200, false}}) {
        SCOPED_TRACE(c.late);
        Rig rig;
        rig.Daily(1, "09:00");
        rig.now = At("2024-03-31T08:00+02:00");
        rig.scheduler.ComputeNextRun(1);
        (void)NewLines();
        rig.view.mode = kCommIdle;
        rig.now = At("2024-03-31T09:00+02:00") + c.late;
        rig.scheduler.Tick();
        EXPECT_EQ(rig.starter.starts.size(), c.starts ? 1u : 0u);
        EXPECT_EQ(Utc(rig.scheduler.NextRun(1)), Utc(At("2024-04-01T09:00+02:00")));
        std::vector<Line> expected;
        // The vectors compare in order, so the skip line must be logged before the announcement of
        // the new time.
        if (!c.starts) expected.push_back({'S', kSkipped2.arg(kTimePassed)});
        expected.push_back({'D', NextRunLine(2, "2024年4月1日 9時00分")});
        EXPECT_EQ(NewLines(), expected);
        EXPECT_EQ(rig.view.posts, c.starts ? std::vector<int>{} : std::vector<int>{kCommIdle});
    }
}

TEST_F(SchedulerTest, DueOnScreenAndMode_StartsOrSkipsWithReason) {
    struct Case {
        int screen;
        int mode;
        bool starts;
        QString reason;  // empty: no skip
    };
    // The rows show how the reason is picked. Listening mode outranks the screen, so the launcher
    // while listening gives the listening reason; the manual screen gives the manual reason even
    // when idle; the settings, listen and automatic screens give the settings reason when idle.
    // The launcher and the log view let an idle program start the run.
    const Case cases[] = {
        {kScreenLauncher, kCommIdle, true, {}},
        {kScreenLogView, kCommIdle, true, {}},
        {kScreenLauncher, kCommListening, false, kListening},
        {kScreenListen, kCommListening, false, kListening},
        {kScreenManual, kCommIdle, false, kManual},
        {kScreenManual, kCommManual, false, kManual},
        {kScreenSystemSettings, kCommIdle, false, kSettings},
        {kScreenListen, kCommIdle, false, kSettings},
        {kScreenAuto1, kCommIdle, false, kSettings},
        {kScreenAuto2, kCommIdle, false, kSettings},
        {kScreenLauncher, kCommAuto2, false, {}},  // due, but waits in the queue
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen << " mode " << c.mode);
        Rig rig;
        rig.Daily(0, "09:00");
        rig.now = At("2024-03-31T08:00+02:00");
        rig.scheduler.ComputeNextRun(0);
        (void)NewLines();
        rig.view.screen = c.screen;
        rig.view.mode = c.mode;
        rig.now = At("2024-03-31T09:00:05+02:00");
        rig.scheduler.Tick();
        EXPECT_EQ(rig.starter.starts.size(), c.starts ? 1u : 0u);
        // A row with neither a start nor a reason is the waiting one and is checked in the other
        // branch.
        if (c.starts || !c.reason.isEmpty()) {
            EXPECT_TRUE(rig.scheduler.DueQueue().empty());
            EXPECT_EQ(Utc(rig.scheduler.NextRun(0)), Utc(At("2024-04-01T09:00+02:00")));
            std::vector<Line> expected;
            if (!c.reason.isEmpty()) expected.push_back({'S', kSkipped1.arg(c.reason)});
            expected.push_back({'D', NextRunLine(1, "2024年4月1日 9時00分")});
            EXPECT_EQ(NewLines(), expected);
            EXPECT_EQ(rig.view.posts, c.starts ? std::vector<int>{} : std::vector<int>{c.mode});
        } else {
            // While the run waits, its index stays queued and its next run time stays at the 09:00
            // already reached, so there is nothing new to announce.
            EXPECT_EQ(rig.scheduler.DueQueue(), std::deque<int>{0});
            EXPECT_EQ(Utc(rig.scheduler.NextRun(0)), Utc(At("2024-03-31T09:00+02:00")));
            EXPECT_TRUE(NewLines().empty());
        }
    }
}

TEST_F(SchedulerTest, BothDueInOneMinute_SecondWaitsForIdle) {
    Rig rig;
    // Makes the first run hold the mode after its start, as a long transfer would; the test itself
    // sets it back to idle further down.
    rig.starter.runs_keep_mode = true;
    rig.Daily(0, "09:00");
    rig.Daily(1, "09:00");
    rig.now = At("2024-03-31T08:00+02:00");
    rig.scheduler.ComputeNextRun(0);
    rig.scheduler.ComputeNextRun(1);

    rig.TickThrough(At("2024-03-31T09:00:05+02:00"), At("2024-03-31T09:05:05+02:00"));
    ASSERT_EQ(rig.starter.starts.size(), 1u);
    EXPECT_EQ(rig.starter.starts[0], std::make_pair(0, At("2024-03-31T09:00:05+02:00")));
    EXPECT_EQ(rig.scheduler.DueQueue(), std::deque<int>{1});  // queued once, however long

    rig.view.mode = kCommIdle;  // the first run ended
    rig.TickThrough(At("2024-03-31T09:05:15+02:00"), At("2024-03-31T09:10:05+02:00"));
    ASSERT_EQ(rig.starter.starts.size(), 2u);
    // Started more than five minutes after its 09:00, because the 60 s limit applies when a run
    // falls due and not when it leaves the queue. 09:05:15 is the first tick after the mode went
    // idle.
    EXPECT_EQ(rig.starter.starts[1], std::make_pair(1, At("2024-03-31T09:05:15+02:00")));
    EXPECT_TRUE(rig.scheduler.DueQueue().empty());
    EXPECT_EQ(Utc(rig.scheduler.NextRun(1)), Utc(At("2024-04-01T09:00+02:00")));
    for (const Line& l : NewLines()) EXPECT_EQ(l.level, 'D') << l.text.toStdString();
}

TEST_F(SchedulerTest, BothDueInOneMinute_SecondSkippedWhenScreenOrModeChanged) {
    struct Case {
        int screen;
        int mode;
        QString reason;
    };
    // The reason for a run that was already waiting is picked differently from that at the due
    // time: the manual screen when idle gives the settings reason here, but the manual reason for
    // a run just falling due.
    const Case cases[] = {{kScreenSystemSettings, kCommIdle, kSettings},
                          {kScreenManual, kCommIdle, kSettings},
                          {kScreenLauncher, kCommListening, kListening}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        Rig rig;
        rig.starter.runs_keep_mode = true;
        rig.Daily(0, "09:00");
        rig.Daily(1, "09:00");
        rig.now = At("2024-03-31T08:00+02:00");
        rig.scheduler.ComputeNextRun(0);
        rig.scheduler.ComputeNextRun(1);
        // Ticks at :05, :15 and :25 start index 0 and leave index 1 queued. `now` ends at
        // 09:00:25, so the step of 10 s below is the regular next tick.
        rig.TickThrough(At("2024-03-31T09:00:05+02:00"), At("2024-03-31T09:00:25+02:00"));
        (void)NewLines();
        rig.view.screen = c.screen;
        rig.view.mode = c.mode;
        rig.now += 10;
        rig.scheduler.Tick();
        EXPECT_EQ(rig.starter.starts.size(), 1u);
        EXPECT_TRUE(rig.scheduler.DueQueue().empty());
        EXPECT_EQ(NewLines(), (std::vector<Line>{{'S', kSkipped2.arg(c.reason)},
                                                 {'D', NextRunLine(2, "2024年4月1日 9時00分")}}));
        // Unlike a skip at the due time, dropping a waiting run posts no mode.
        EXPECT_TRUE(rig.view.posts.empty());
    }
}

TEST_F(SchedulerTest, RemoteStartedOrDisabled_NeverDueNorLogged) {
    for (const auto& [enable, remote] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{0, 1}}) {
        SCOPED_TRACE(testing::Message() << "enable " << enable << " remote " << remote);
        Rig rig;
        AutoScheduleFields& f = rig.Daily(0, "09:00");
        f.enable = enable;
        f.remote_start = remote;
        rig.now = At("2024-03-31T08:00+02:00");
        rig.scheduler.ComputeNextRun(0);
        // The next run time is computed for an inactive setting too; it is just not announced.
        EXPECT_EQ(Utc(rig.scheduler.NextRun(0)), Utc(At("2024-03-31T09:00+02:00")));
        // Covers the last tick before 09:00, the due minute and the ticks beyond the 60 s limit,
        // so a setting wrongly taken as active would show up as a start or as a skip.
        rig.TickThrough(At("2024-03-31T08:59:55+02:00"), At("2024-03-31T09:02:05+02:00"));
        EXPECT_TRUE(rig.starter.starts.empty());
        EXPECT_TRUE(rig.scheduler.DueQueue().empty());
        EXPECT_TRUE(rig.view.posts.empty());
        EXPECT_TRUE(NewLines().empty());
    }
}

TEST_F(SchedulerTest, NoWeekdayAfterItsTime_OneSkipThenQuietUntilTomorrow) {
    Rig rig;
    AutoScheduleFields& f = rig.Daily(0, "09:00");
    f.cycle = kCycleWeekly;
    // With no weekday chosen the run is planned for the current day even if its time has passed,
    // so at 10:00 the next run is today's 09:00.
    f.week = 0;
    rig.now = At("2024-03-31T10:00+02:00");
    rig.scheduler.ComputeNextRun(0);
    EXPECT_EQ(NewLines(), (std::vector<Line>{{'D', NextRunLine(1, "2024年3月31日 9時00分")}}));

    // These 5040 ticks must give a single skip: working out the next run after it yields the same
    // 09:00 again, which must be neither skipped nor announced a second time.
    rig.TickThrough(At("2024-03-31T10:00:05+02:00"), At("2024-03-31T23:59:55+02:00"));
    EXPECT_EQ(NewLines(), (std::vector<Line>{{'S', kSkipped1.arg(kTimePassed)}}));
    EXPECT_EQ(rig.view.posts.size(), 1u);
    EXPECT_TRUE(rig.starter.starts.empty());

    // Today's 09:00 moves on at midnight: announced once, started once, then quiet again.
    rig.TickThrough(At("2024-04-01T00:00:05+02:00"), At("2024-04-01T23:59:55+02:00"));
    EXPECT_EQ(NewLines(), (std::vector<Line>{{'D', NextRunLine(1, "2024年4月1日 9時00分")}}));
    ASSERT_EQ(rig.starter.starts.size(), 1u);
    EXPECT_EQ(rig.starter.starts[0].second, At("2024-04-01T09:00:05+02:00"));
    // The count still includes the post of the first day, so 1 means that the second day added
    // none.
    EXPECT_EQ(rig.view.posts.size(), 1u);
}

TEST_F(SchedulerTest, ScheduleOutOfRange_OneSkipLineAndNeverDue) {
    struct Case {
        int cycle;
        int day;
    };
    for (const Case c :
         {Case{4, 1}, Case{-1, 1}, Case{kCycleMonthly, 0}, Case{kCycleMonthly, 32}}) {
        SCOPED_TRACE(testing::Message() << "cycle " << c.cycle << " day " << c.day);
        Rig rig;
        AutoScheduleFields& f = rig.Daily(0, "09:00");
        f.cycle = c.cycle;
        f.day = c.day;
        rig.now = At("2024-03-31T08:00+02:00");
        rig.scheduler.ComputeNextRun(0);
        // No next run can be worked out from such a setting, so there is no time to announce.
        EXPECT_TRUE(NewLines().empty());
        // A full day of ticks, 8641 in all, must log the skip once and not at every check.
        rig.TickThrough(At("2024-03-31T08:00:05+02:00"), At("2024-04-01T08:00:05+02:00"));
        EXPECT_TRUE(rig.starter.starts.empty());
        EXPECT_EQ(rig.view.posts.size(), 1u);
        EXPECT_EQ(NewLines(), (std::vector<Line>{{'S', kSkipped1.arg(kTimePassed)}}));

        // Mended by the user: scheduled as usual.
        f.cycle = kCycleDaily;
        // In the monthly cases the day is still 0 or 32, which a daily cycle ignores. The clock
        // stands at 08:00:05 on 1 April, so that day's 09:00 is still ahead.
        rig.scheduler.ComputeNextRun(0);
        EXPECT_EQ(NewLines(), (std::vector<Line>{{'D', NextRunLine(1, "2024年4月1日 9時00分")}}));
        rig.TickThrough(At("2024-04-01T08:00:15+02:00"), At("2024-04-01T09:00:05+02:00"));
        EXPECT_EQ(rig.starter.starts.size(), 1u);
        EXPECT_EQ(NewLines(), (std::vector<Line>{{'D', NextRunLine(1, "2024年4月2日 9時00分")}}));
    }
}

TEST_F(SchedulerTest, EveryNDays_OpeningDayFollowsTheRuns) {
    Rig rig;
    AutoScheduleFields& f = rig.Daily(0, "09:00");
    f.cycle = kCycleEveryNDays;
    f.what_every_day = 2;
    f.opening_day = static_cast<uint32_t>(At("2024-03-28T00:00+01:00"));
    rig.now = At("2024-03-31T12:00+02:00");
    rig.scheduler.ComputeNextRun(0);
    EXPECT_EQ(Utc(rig.scheduler.NextRun(0)), Utc(At("2024-04-03T09:00+02:00")));
    // The opening day now holds the next run itself, time of day included, although it was set to
    // a midnight. It is the base for the next step of three days.
    EXPECT_EQ(f.opening_day, static_cast<uint32_t>(At("2024-04-03T09:00+02:00")));

    // Equal bounds give exactly one tick; the run it starts moves the opening day on from 3 to 6
    // April.
    rig.TickThrough(At("2024-04-03T09:00:05+02:00"), At("2024-04-03T09:00:05+02:00"));
    EXPECT_EQ(rig.starter.starts.size(), 1u);
    EXPECT_EQ(f.opening_day, static_cast<uint32_t>(At("2024-04-06T09:00+02:00")));
}

TEST_F(SchedulerTest, Timer_KilledCheckedAndRestarted) {
    Rig rig;
    rig.Daily(0, "09:00");
    rig.now = At("2024-03-31T08:00+02:00");
    rig.scheduler.ComputeNextRun(0);
    // Computing a run time does not start the timer; only the call to Start below does.
    EXPECT_FALSE(rig.scheduler.TimerActive());
    rig.scheduler.Start();
    EXPECT_TRUE(rig.scheduler.TimerActive());
    EXPECT_EQ(rig.scheduler.TimerInterval(), CAutoScheduler::kTimerMs);
    rig.now = At("2024-03-31T09:00:05+02:00");
    // Called directly, so the test needs no event loop. It makes the same check as Tick and must
    // leave the timer active for the next round.
    rig.scheduler.OnTimer();
    EXPECT_EQ(rig.starter.starts.size(), 1u);
    EXPECT_TRUE(rig.scheduler.TimerActive());
    // The literal ties the timer constant to the 10 s step of TickThrough, on which the expected
    // start times in these tests rest.
    EXPECT_EQ(rig.scheduler.TimerInterval(), 10000);
    rig.scheduler.Stop();
    EXPECT_FALSE(rig.scheduler.TimerActive());
}

// Runs over days and months, ticking every 10 s: each starts at the first tick of its minute.
struct RunsCase {
    const char* name;
    const char* zone;
    // 0 is daily, 1 every few days, 2 by weekday and 3 by day of the month; the table uses 9 as a
    // value out of range.
    int cycle;
    // Days between two runs minus one: 0 runs daily, 2 every third day and 6 weekly. -1 makes an
    // interval of zero, which is run daily too.
    int every;
    // One bit per weekday with bit 0 for Sunday: 0x01 gives 31 March, 7 April and 14 April 2024.
    // With none of bits 0 to 6 set, as in 0 or 0x80, the current day is taken.
    int week;
    // Months without this day are passed over, not moved to their last day: day 30 goes from 30
    // January straight to 30 March.
    int day;
    const char* start;
    // The zone matters for the 1970 default: that instant is still Wednesday, 31 December 1969 in
    // New York, so weekly steps from it land on Wednesdays such as 6, 13 and 20 March 2024.
    const char* opening;  // nullptr = 1970-01-01T00:00Z
    // Both the moment at which the first run time is computed and the first tick. Its 5 s offset
    // carries through all ticks, which is why the listed runs end in :05.
    const char* from;
    const char* to;
    size_t skips;      // skip lines (each posts the mode once)
    const char* runs;  // the start times, blank-separated
};

// In Berlin 02:30 does not exist on 31 March 2024, so that run moves to 03:30 summer time. On 27
// October 02:30 comes twice, and just the first, still in summer time, starts a run. A 09:00 run
// keeps its local hour, so the gap between two daily runs is 23 hours in spring and 25 in autumn.
const RunsCase kRunsCases[] = {
    {"DailyAcrossSpringChangeAt0230", "Europe/Berlin", 0, 1, 1, 1, "02:30", nullptr,
     "2024-03-29T12:00:05+01:00", "2024-04-01T12:00+02:00", 0,
     "2024-03-30T02:30:05+01:00 2024-03-31T03:30:05+02:00 2024-04-01T02:30:05+02:00"},
    {"DailyAcrossFallChangeAt0230", "Europe/Berlin", 0, 1, 1, 1, "02:30", nullptr,
     "2024-10-26T12:00:05+02:00", "2024-10-28T12:00+01:00", 0,
     "2024-10-27T02:30:05+02:00 2024-10-28T02:30:05+01:00"},
    {"DailyAcrossSpringChangeAt0900", "Europe/Berlin", 0, 1, 1, 1, "09:00", nullptr,
     "2024-03-30T00:00:05+01:00", "2024-04-01T00:00+02:00", 0,
     "2024-03-30T09:00:05+01:00 2024-03-31T09:00:05+02:00"},
    {"DailyAcrossSpringChangeNewYork", "America/New_York", 0, 1, 1, 1, "02:30", nullptr,
     "2024-03-09T12:00:05-05:00", "2024-03-11T12:00-04:00", 0,
     "2024-03-10T03:30:05-04:00 2024-03-11T02:30:05-04:00"},
    {"DailyAcrossFallChangeNewYork", "America/New_York", 0, 1, 1, 1, "01:30", nullptr,
     "2024-11-02T12:00:05-04:00", "2024-11-04T12:00-05:00", 0,
     "2024-11-03T01:30:05-04:00 2024-11-04T01:30:05-05:00"},
    {"EveryThreeDaysAcrossChange", "Europe/Berlin", 1, 2, 1, 1, "09:00", "2024-03-25T00:00+01:00",
     "2024-03-26T00:00:05+01:00", "2024-04-05T00:00+02:00", 0,
     "2024-03-28T09:00:05+01:00 2024-03-31T09:00:05+02:00 2024-04-03T09:00:05+02:00"},
    {"EveryDayFrom1970", "Europe/Berlin", 1, 0, 1, 1, "09:00", nullptr, "2024-03-30T00:00:05+01:00",
     "2024-04-01T12:00+02:00", 0,
     "2024-03-30T09:00:05+01:00 2024-03-31T09:00:05+02:00 2024-04-01T09:00:05+02:00"},
    {"EveryWeekFrom1970NewYork", "America/New_York", 1, 6, 1, 1, "09:00", nullptr,
     "2024-03-05T00:00:05-05:00", "2024-03-21T00:00-04:00", 0,
     "2024-03-06T09:00:05-05:00 2024-03-13T09:00:05-04:00 2024-03-20T09:00:05-04:00"},
    {"IntervalZeroRunsDaily", "Europe/Berlin", 1, -1, 1, 1, "09:00", "2024-03-29T00:00+01:00",
     "2024-03-30T00:00:05+01:00", "2024-04-01T00:00+02:00", 0,
     "2024-03-30T09:00:05+01:00 2024-03-31T09:00:05+02:00"},
    {"NoWeekdayRunsOnceADay", "Europe/Berlin", 2, 1, 0, 1, "09:00", nullptr,
     "2024-03-30T08:00:05+01:00", "2024-04-01T00:00+02:00", 0,
     "2024-03-30T09:00:05+01:00 2024-03-31T09:00:05+02:00"},
    {"WeekBitsAboveSixOnly", "Europe/Berlin", 2, 1, 0x80, 1, "09:00", nullptr,
     "2024-03-30T08:00:05+01:00", "2024-03-31T00:00+01:00", 0, "2024-03-30T09:00:05+01:00"},
    {"OneWeekday", "Europe/Berlin", 2, 1, 0x01, 1, "09:00", nullptr, "2024-03-25T00:00:05+01:00",
     "2024-04-15T00:00+02:00", 0,
     "2024-03-31T09:00:05+02:00 2024-04-07T09:00:05+02:00 2024-04-14T09:00:05+02:00"},
    {"AllWeekdaysAcrossFallChange", "Europe/Berlin", 2, 1, 0x7F, 1, "09:00", nullptr,
     "2024-10-26T00:00:05+02:00", "2024-10-28T12:00+01:00", 0,
     "2024-10-26T09:00:05+02:00 2024-10-27T09:00:05+01:00 2024-10-28T09:00:05+01:00"},
    {"Day29CommonYear", "Europe/Berlin", 3, 1, 1, 29, "09:00", nullptr, "2023-01-01T00:00:05+01:00",
     "2023-04-30T00:00+02:00", 0,
     "2023-01-29T09:00:05+01:00 2023-03-29T09:00:05+02:00 2023-04-29T09:00:05+02:00"},
    {"Day29LeapYear", "Europe/Berlin", 3, 1, 1, 29, "09:00", nullptr, "2024-01-01T00:00:05+01:00",
     "2024-04-30T00:00+02:00", 0,
     "2024-01-29T09:00:05+01:00 2024-02-29T09:00:05+01:00 2024-03-29T09:00:05+01:00 "
     "2024-04-29T09:00:05+02:00"},
    {"Day30ThroughFebruary", "Europe/Berlin", 3, 1, 1, 30, "09:00", nullptr,
     "2024-01-01T00:00:05+01:00", "2024-04-01T00:00+02:00", 0,
     "2024-01-30T09:00:05+01:00 2024-03-30T09:00:05+01:00"},
    {"Day31ThroughFebruary", "Europe/Berlin", 3, 1, 1, 31, "09:00", nullptr,
     "2024-01-01T00:00:05+01:00", "2024-06-01T00:00+02:00", 0,
     "2024-01-31T09:00:05+01:00 2024-03-31T09:00:05+02:00 2024-05-31T09:00:05+02:00"},
    {"Day31DecemberToJanuary", "Europe/Berlin", 3, 1, 1, 31, "09:00", nullptr,
     "2024-12-01T00:00:05+01:00", "2025-02-15T00:00+01:00", 0,
     "2024-12-31T09:00:05+01:00 2025-01-31T09:00:05+01:00"},
    {"CycleOutOfRange", "Europe/Berlin", 9, 1, 1, 1, "09:00", nullptr, "2024-03-30T00:00:05+01:00",
     "2024-04-01T00:00+02:00", 1, ""},
    {"DayOutOfRange", "America/New_York", 3, 1, 1, 32, "09:00", nullptr,
     "2024-03-01T00:00:05-05:00", "2024-04-01T00:00-04:00", 1, ""},
};

void PrintTo(const RunsCase& c, std::ostream* os) {
    *os << c.name;
}

// Separate from SchedulerTest because each row brings its own zone. No log file is opened here, so
// skips are counted by their posts.
class RunsTest : public ::testing::TestWithParam<RunsCase> {};

TEST_P(RunsTest, StartAtTheComputedTicks) {
    const RunsCase& c = GetParam();
    ScopedTz tz(c.zone);
    HXR_REQUIRE_ZONE(tz);
    Rig rig;
    AutoScheduleFields& f = rig.Daily(0, c.start);
    f.cycle = c.cycle;
    f.what_every_day = c.every;
    f.week = c.week;
    f.day = c.day;
    f.opening_day = c.opening ? static_cast<uint32_t>(At(c.opening)) : 0;
    rig.now = At(c.from);
    rig.scheduler.ComputeNextRun(0);
    rig.TickThrough(At(c.from), At(c.to));
    std::vector<std::string> got;
    for (const auto& [index, when] : rig.starter.starts) {
        EXPECT_EQ(index, 0);
        // Both sides are converted to UTC, so equal instants match whatever offset the table
        // writes, while the two 02:30 of an autumn change stay distinct.
        got.push_back(Utc(when));
    }
    std::vector<std::string> expected;
    // Dropping empty parts turns an empty text into an empty list, so the out-of-range rows expect
    // no start.
    for (const QString& r : QString::fromLatin1(c.runs).split(u' ', Qt::SkipEmptyParts)) {
        expected.push_back(Utc(At(r.toLatin1().constData())));
    }
    EXPECT_EQ(got, expected);
    EXPECT_EQ(rig.view.posts.size(), c.skips);
}

// The row name becomes part of the test name, so it must be unique in the table and made of
// letters and digits without blanks.
INSTANTIATE_TEST_SUITE_P(Table, RunsTest, ::testing::ValuesIn(kRunsCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace hxr::transfer

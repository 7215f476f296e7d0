// hxrrun schedule as a process in Berlin's zone: next runs across both change days, every N
// days with its OpeningDay saved, weekdays; a TIME without offset or seconds is refused.
#include <ctime>

#include "hxrrun_fixture.h"

namespace hxrruntest {
namespace {

// Seconds since 1970 of a wall-clock time at a fixed offset from UTC.
int64_t At(int year, int month, int day, int hour, int minute, int offset_hours) {
    std::tm tm{};
    // tm_year counts from 1900 and tm_mon from 0, so March 2026 is stored as 126 and 2.
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    // timegm reads the fields as UTC whatever TZ says, and taking the offset away gives the true
    // instant: 02:30 at offset 1 becomes 01:30 UTC.
    return static_cast<int64_t>(::timegm(&tm)) - offset_hours * 3600;
}

// One listing to check: the schedule's keys, the moment taken as now, and the run times expected
// in the order printed.
struct ScheduleRow {
    const char* what;
    std::vector<std::string> setting;  // keys of AutoFileTransParam2
    const char* now;
    std::vector<std::string> runs;
};

class HxrrunScheduleTest : public HxrrunTest {
  protected:
    // The keys go below the section of schedule 2, the number these tests pass to the command when
    // they expect a listing.
    void WriteSchedule(const std::vector<std::string>& keys) const {
        std::vector<std::string> lines{"[AutoFileTransParam2]"};
        lines.insert(lines.end(), keys.begin(), keys.end());
        WriteSettings(lines);
    }
    // As a member it is in place before a test body runs and lasts until the fixture goes, so the
    // expected offsets do not depend on the machine's own zone.
    sio_test::ScopedEnv tz_{"TZ", std::string("Europe/Berlin")};
};

TEST_F(HxrrunScheduleTest, ListsTheNextRunsAsTheSchedulerTakesThem) {
    // The start lies in winter at +01:00, but the expected runs keep 02:30 on the wall clock in
    // summer too, so the time of day counts and not a fixed distance in seconds.
    const std::string at_0230 = "StartTime=" + std::to_string(At(2026, 1, 1, 2, 30, 1));
    // Eight o'clock is far from the hour that changes, which leaves the weekday row to test the
    // choice of days alone.
    const std::string at_0800 = "StartTime=" + std::to_string(At(2026, 1, 1, 8, 0, 1));
    // On 29 March 02:30 does not exist in Berlin, so the run moves to 03:30+02:00 and is back at
    // 02:30 the next day. On 25 October 02:30 comes twice and only the +02:00 one is listed.
    // WhatEveryDay=2 gives a step of three days: from 20 March that is 23, 26 and 29 March, then 1
    // and 4 April. Week=34 is 2 + 32, bits 1 and 5, which fits Monday and Friday counted from
    // Sunday as 0.
    const ScheduleRow rows[] = {
        {"daily, spring forward",
         {"Cycle=0", at_0230},
         "2026-03-28T01:00:00+01:00",
         {"2026-03-28T02:30:00+01:00", "2026-03-29T03:30:00+02:00", "2026-03-30T02:30:00+02:00"}},
        {"daily, fall back: the first of the two",
         {"Cycle=0", at_0230},
         "2026-10-24T12:00:00+02:00",
         {"2026-10-25T02:30:00+02:00", "2026-10-26T02:30:00+01:00", "2026-10-27T02:30:00+01:00"}},
        {"every 3 days across the change",
         {"Cycle=1", "WhatEveryDay=2", at_0230,
          "OpeningDay=" + std::to_string(At(2026, 3, 20, 0, 0, 1))},
         "2026-03-28T01:00:00+01:00",
         {"2026-03-29T03:30:00+02:00", "2026-04-01T02:30:00+02:00", "2026-04-04T02:30:00+02:00"}},
        {"Mondays and Fridays",
         {"Cycle=2", "Week=34", at_0800},
         "2026-03-29T09:00:00+02:00",
         {"2026-03-30T08:00:00+02:00", "2026-04-03T08:00:00+02:00", "2026-04-06T08:00:00+02:00"}},
        {"the same instant in UTC",
         {"Cycle=0", at_0230},
         "2026-03-28T00:00:00Z",
         {"2026-03-28T02:30:00+01:00", "2026-03-29T03:30:00+02:00", "2026-03-30T02:30:00+02:00"}},
    };
    for (const ScheduleRow& row : rows) {
        WriteSchedule(row.setting);
        // A given now keeps the results independent of the day the test runs.
        const tooltest::Finished f = Run({"schedule", "2", "--now", row.now, "--runs", "3"});
        EXPECT_EQ(f.status, 0) << row.what << ": " << f.err;
        EXPECT_EQ(Lines(f.out), row.runs) << row.what;
    }
    WriteSchedule({"Cycle=0", at_0230});
    // Without --runs a single run is printed.
    const tooltest::Finished one = Run({"schedule", "2", "--now", "2026-03-28T01:00:00+01:00"});
    EXPECT_EQ(one.out, "2026-03-28T02:30:00+01:00\n");
}

TEST_F(HxrrunScheduleTest, SaveWritesTheMovedOpeningDay) {
    const std::string opening = "OpeningDay=" + std::to_string(At(2026, 3, 20, 0, 0, 1));
    WriteSchedule({"Cycle=1", "WhatEveryDay=2",
                   "StartTime=" + std::to_string(At(2026, 1, 1, 2, 30, 1)), opening});
    const std::vector<std::string> args{"schedule", "2", "--now", "2026-03-28T01:00:00+01:00",
                                        "--runs",   "2"};
    ASSERT_EQ(Run(args).status, 0);
    // The line end is part of the search, so a longer number that starts with the same digits
    // cannot match.
    EXPECT_NE(Settings().find(opening + "\r\n"), std::string::npos) << "unchanged without --save";
    std::vector<std::string> saving = args;
    saving.push_back("--save");
    const tooltest::Finished f = Run(saving);
    ASSERT_EQ(f.status, 0) << f.err;
    // The two listed runs are 29 March and 1 April, and the saved day is the last of them with its
    // time of day, 02:30 at +02:00, not midnight as in the original key.
    EXPECT_NE(Settings().find("OpeningDay=" + std::to_string(At(2026, 4, 1, 2, 30, 2)) + "\r\n"),
              std::string::npos)
        << Settings();
    // The next listing starts from the saved day.
    const tooltest::Finished again = Run({"schedule", "2", "--now", "2026-04-01T03:00:00+02:00"});
    // At 03:00 on 1 April that day's 02:30 is past, so the next run is three days after the saved
    // day.
    EXPECT_EQ(again.out, "2026-04-04T02:30:00+02:00\n");
}

TEST_F(HxrrunScheduleTest, RefusesABadTime) {
    WriteSchedule({"Cycle=0"});
    // In order: no offset, no seconds, a day February lacks, a space in place of the T, hour 24, a
    // word, and an empty text.
    for (const char* time :
         {"2026-03-28T01:00:00", "2026-03-28T01:00+01:00", "2026-02-30T01:00:00+01:00",
          "2026-03-28 01:00:00+01:00", "2026-03-28T24:00:00+01:00", "tomorrow", ""}) {
        const tooltest::Finished f = Run({"schedule", "1", "--now", time});
        EXPECT_EQ(f.status, 2) << time;
        EXPECT_TRUE(f.out.empty()) << time;
        EXPECT_NE(f.err.find("usage: hxrrun schedule"), std::string::npos) << f.err;
    }
    // The time is missing in the first, and good in the other two, where the schedule number 3 and
    // a count of 0 are what is refused.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"schedule", "1"},
          {"schedule", "3", "--now", "2026-03-28T01:00:00Z"},
          {"schedule", "1", "--now", "2026-03-28T01:00:00Z", "--runs", "0"}}) {
        EXPECT_EQ(Run(args).status, 2) << args.back();
    }
}

TEST_F(HxrrunScheduleTest, AScheduleOutOfRangeNeverRuns) {
    // The listings above use Cycle 0 to 2. A value outside them is a fault of the settings, not of
    // the arguments, hence status 1 and no usage text.
    WriteSchedule({"Cycle=7"});
    const tooltest::Finished f = Run({"schedule", "2", "--now", "2026-03-28T01:00:00Z"});
    EXPECT_EQ(f.status, 1);
    EXPECT_TRUE(f.out.empty());
    // Day is not in the settings written here, so the 1 in the message is the value used when the
    // key is absent.
    EXPECT_EQ(f.err, "hxrrun: schedule 2: never runs (Cycle=7, Day=1)\n");
}

}  // namespace
}  // namespace hxrruntest

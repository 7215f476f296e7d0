/*
 * Checks the scheduler's calendar arithmetic against fixed instants in two real time zones, mostly
 * around the clock changes of 2024. A table drives one parameterised test: a row's settings fill
 * an AutoScheduleFields, ComputeSchedule works out the run from them and a given now, and the
 * result is compared with the expected run and OpeningDay. Separate tests cover a huge interval,
 * dates that roll over, hours that occur twice and the display format. The process time zone is
 * shared state, so ScopedTz must be in force before a start time is built or a schedule computed.
 */
#include "transfer/core/schedule_time.h"

#include <gtest/gtest.h>

#include <climits>

#include "scheduler_support.h"
#include "transfer/core/texts.h"

namespace hxr::transfer {
namespace {

using test::At;
using test::ScopedTz;
using test::StartAt;
using test::Utc;

constexpr const char* kBerlin = "Europe/Berlin";
constexpr const char* kNewYork = "America/New_York";

// One table row, filled by position, so a field inserted in the middle shifts the values of the
// existing rows. start is wall-clock time in zone, whereas opening, now, next and opening_after
// carry their own UTC offset and mean the same instant anywhere.
struct NextRunCase {
    const char* name;
    const char* zone;
    int cycle;
    // The interval is this value plus 1: 2 means three days, so from 28 March runs fall on 31
    // March and 3 April. -1 and -100 are expected to act as one day.
    int every;  // WhatEveryDay
    // Bit mask in which only bits 0 to 6 count. 0x102 has bits 1 and 8 set and so means Monday;
    // 0x80 has none of the seven and behaves like 0.
    int week;
    // Day of the month for cycle 3. 0 and 32 give no run, whereas 31 waits for a month that long:
    // after 31 January 2024 comes 31 March.
    int day;
    const char* start;    // local "HH:MM"
    const char* opening;  // OpeningDay, nullptr = 1970-01-01T00:00Z
    const char* now;
    // A run due exactly at now counts as passed: daily at 09:00 with now at 09:00 expects
    // tomorrow. Cycle 2 without a weekday differs and expects 09:00 today even when now is 10:00.
    // A time inside the spring gap moves on by an hour, 02:30 to 03:30.
    const char* next;           // nullptr: no run can be computed
    const char* opening_after;  // nullptr: OpeningDay unchanged
};

// 2024 changes: Berlin 31 Mar 02:00 -> 03:00, 27 Oct 03:00 -> 02:00;
// New York 10 Mar 02:00 -> 03:00, 3 Nov 02:00 -> 01:00.
const NextRunCase kNextRunCases[] = {
    // Daily.
    {"DailyIntoSpringChange", kBerlin, 0, 1, 1, 1, "09:00", nullptr, "2024-03-30T10:00+01:00",
     "2024-03-31T09:00+02:00", nullptr},
    {"DailyLaterToday", kBerlin, 0, 1, 1, 1, "09:00", nullptr, "2024-03-31T08:59+02:00",
     "2024-03-31T09:00+02:00", nullptr},
    {"DailyAtTheTimeIsTomorrow", kBerlin, 0, 1, 1, 1, "09:00", nullptr, "2024-03-31T09:00+02:00",
     "2024-04-01T09:00+02:00", nullptr},
    {"DailyInSpringGap", kBerlin, 0, 1, 1, 1, "02:30", nullptr, "2024-03-30T12:00+01:00",
     "2024-03-31T03:30+02:00", nullptr},
    {"DailyAfterSpringGap", kBerlin, 0, 1, 1, 1, "02:30", nullptr, "2024-03-31T03:30:10+02:00",
     "2024-04-01T02:30+02:00", nullptr},
    {"DailyTwiceOccurringTakesFirst", kBerlin, 0, 1, 1, 1, "02:30", nullptr,
     "2024-10-26T12:00+02:00", "2024-10-27T02:30+02:00", nullptr},
    {"DailyAfterFirstOccurrenceIsTomorrow", kBerlin, 0, 1, 1, 1, "02:30", nullptr,
     "2024-10-27T02:30:10+02:00", "2024-10-28T02:30+01:00", nullptr},
    {"DailyDuringSecondOccurrenceIsTomorrow", kBerlin, 0, 1, 1, 1, "02:30", nullptr,
     "2024-10-27T02:30:10+01:00", "2024-10-28T02:30+01:00", nullptr},
    {"DailyInSpringGapNewYork", kNewYork, 0, 1, 1, 1, "02:30", nullptr, "2024-03-09T12:00-05:00",
     "2024-03-10T03:30-04:00", nullptr},
    {"DailyTwiceOccurringNewYork", kNewYork, 0, 1, 1, 1, "01:30", nullptr, "2024-11-02T12:00-04:00",
     "2024-11-03T01:30-04:00", nullptr},
    {"DailyDuringSecondOccurrenceNewYork", kNewYork, 0, 1, 1, 1, "01:30", nullptr,
     "2024-11-03T01:45-05:00", "2024-11-04T01:30-05:00", nullptr},
    {"DailyIntoFallChangeNewYork", kNewYork, 0, 1, 1, 1, "09:00", nullptr, "2024-11-02T09:30-04:00",
     "2024-11-03T09:00-05:00", nullptr},
    // Every N days (N = WhatEveryDay + 1); OpeningDay moves to the run.
    {"EveryThreeDaysOpeningThreeDaysBack", kBerlin, 1, 2, 1, 1, "09:00", "2024-03-28T00:00+01:00",
     "2024-03-31T12:00+02:00", "2024-04-03T09:00+02:00", "2024-04-03T09:00+02:00"},
    {"EveryThreeDaysAcrossChange", kBerlin, 1, 2, 1, 1, "09:00", "2024-03-28T00:00+01:00",
     "2024-03-31T08:00+02:00", "2024-03-31T09:00+02:00", "2024-03-31T09:00+02:00"},
    {"EveryDayFrom1970", kBerlin, 1, 0, 1, 1, "09:00", nullptr, "2024-03-31T10:00+02:00",
     "2024-04-01T09:00+02:00", "2024-04-01T09:00+02:00"},
    {"EveryWeekFrom1970IsThursdays", kBerlin, 1, 6, 1, 1, "09:00", nullptr,
     "2024-03-31T10:00+02:00", "2024-04-04T09:00+02:00", "2024-04-04T09:00+02:00"},
    // 1970-01-01T00:00Z is Wednesday 31 Dec 1969 in New York.
    {"EveryWeekFrom1970NewYorkIsWednesdays", kNewYork, 1, 6, 1, 1, "09:00", nullptr,
     "2024-03-09T12:00-05:00", "2024-03-13T09:00-04:00", "2024-03-13T09:00-04:00"},
    {"EveryThreeDaysIntoGapNewYork", kNewYork, 1, 2, 1, 1, "02:30", "2024-03-07T00:00-05:00",
     "2024-03-08T12:00-05:00", "2024-03-10T03:30-04:00", "2024-03-10T03:30-04:00"},
    {"EveryThreeDaysOpeningAhead", kBerlin, 1, 2, 1, 1, "09:00", "2024-04-10T00:00+02:00",
     "2024-03-31T10:00+02:00", "2024-04-10T09:00+02:00", nullptr},
    {"EveryThreeDaysOpeningEarlierToday", kBerlin, 1, 2, 1, 1, "09:00", "2024-03-31T08:00+02:00",
     "2024-03-31T08:30+02:00", "2024-03-31T09:00+02:00", "2024-03-31T09:00+02:00"},
    {"IntervalZeroCountsAsOne", kBerlin, 1, -1, 1, 1, "09:00", "2024-03-28T00:00+01:00",
     "2024-03-31T10:00+02:00", "2024-04-01T09:00+02:00", "2024-04-01T09:00+02:00"},
    {"NegativeIntervalCountsAsOne", kBerlin, 1, -100, 1, 1, "09:00", "2024-03-28T00:00+01:00",
     "2024-03-31T10:00+02:00", "2024-04-01T09:00+02:00", "2024-04-01T09:00+02:00"},
    // Weekly (bit 0 Sunday ... bit 6 Saturday); 31 Mar 2024 is a Sunday.
    {"NoWeekdayIsTodayEvenWhenPassed", kBerlin, 2, 1, 0, 1, "09:00", nullptr,
     "2024-03-31T10:00+02:00", "2024-03-31T09:00+02:00", nullptr},
    {"NoWeekdayLaterToday", kBerlin, 2, 1, 0, 1, "09:00", nullptr, "2024-03-31T08:00+02:00",
     "2024-03-31T09:00+02:00", nullptr},
    {"OneWeekdayLaterInWeek", kBerlin, 2, 1, 0x08, 1, "09:00", nullptr, "2024-03-31T10:00+02:00",
     "2024-04-03T09:00+02:00", nullptr},
    {"OneWeekdayAcrossChange", kBerlin, 2, 1, 0x01, 1, "09:00", nullptr, "2024-03-30T10:00+01:00",
     "2024-03-31T09:00+02:00", nullptr},
    {"TodaysWeekdayPassedIsNextWeek", kBerlin, 2, 1, 0x01, 1, "09:00", nullptr,
     "2024-03-31T10:00+02:00", "2024-04-07T09:00+02:00", nullptr},
    {"TodaysWeekdayLaterToday", kBerlin, 2, 1, 0x01, 1, "09:00", nullptr, "2024-03-31T08:00+02:00",
     "2024-03-31T09:00+02:00", nullptr},
    {"AllWeekdaysAcrossFallChange", kBerlin, 2, 1, 0x7F, 1, "09:00", nullptr,
     "2024-10-26T10:00+02:00", "2024-10-27T09:00+01:00", nullptr},
    {"WeekdayInGapNewYork", kNewYork, 2, 1, 0x01, 1, "02:30", nullptr, "2024-03-09T12:00-05:00",
     "2024-03-10T03:30-04:00", nullptr},
    {"WeekBitsAboveSixOnlyAreNoWeekday", kBerlin, 2, 1, 0x80, 1, "09:00", nullptr,
     "2024-03-31T10:00+02:00", "2024-03-31T09:00+02:00", nullptr},
    {"WeekBitsAboveSixIgnored", kBerlin, 2, 1, 0x102, 1, "09:00", nullptr, "2024-03-31T10:00+02:00",
     "2024-04-01T09:00+02:00", nullptr},
    {"WeekMinusOneIsEveryDay", kBerlin, 2, 1, -1, 1, "09:00", nullptr, "2024-03-31T10:00+02:00",
     "2024-04-01T09:00+02:00", nullptr},
    // Monthly on day D: a month without day D is skipped.
    {"Day31AfterJanuaryRunSkipsFebruary", kBerlin, 3, 1, 1, 31, "09:00", nullptr,
     "2024-01-31T09:00:10+01:00", "2024-03-31T09:00+02:00", nullptr},
    {"Day30AfterAprilRun", kBerlin, 3, 1, 1, 30, "09:00", nullptr, "2024-04-30T09:00:10+02:00",
     "2024-05-30T09:00+02:00", nullptr},
    {"Day29CommonYearFebruary", kBerlin, 3, 1, 1, 29, "09:00", nullptr, "2023-02-10T10:00+01:00",
     "2023-03-29T09:00+02:00", nullptr},
    {"Day29LeapYearFebruary", kBerlin, 3, 1, 1, 29, "09:00", nullptr, "2024-02-10T10:00+01:00",
     "2024-02-29T09:00+01:00", nullptr},
    {"Day29AfterLeapDayRun", kBerlin, 3, 1, 1, 29, "09:00", nullptr, "2024-02-29T09:00:10+01:00",
     "2024-03-29T09:00+01:00", nullptr},
    {"Day29AfterJanuaryRunCommonYear", kBerlin, 3, 1, 1, 29, "09:00", nullptr,
     "2023-01-29T09:00:10+01:00", "2023-03-29T09:00+02:00", nullptr},
    {"Day29AfterJanuaryRunLeapYear", kBerlin, 3, 1, 1, 29, "09:00", nullptr,
     "2024-01-29T09:00:10+01:00", "2024-02-29T09:00+01:00", nullptr},
    {"Day30InFebruary", kBerlin, 3, 1, 1, 30, "09:00", nullptr, "2024-02-10T10:00+01:00",
     "2024-03-30T09:00+01:00", nullptr},
    {"Day31InFebruary", kBerlin, 3, 1, 1, 31, "09:00", nullptr, "2024-02-10T10:00+01:00",
     "2024-03-31T09:00+02:00", nullptr},
    {"Day31InApril", kBerlin, 3, 1, 1, 31, "09:00", nullptr, "2024-04-15T10:00+02:00",
     "2024-05-31T09:00+02:00", nullptr},
    {"Day31DecemberToJanuary", kBerlin, 3, 1, 1, 31, "09:00", nullptr, "2024-12-31T10:00+01:00",
     "2025-01-31T09:00+01:00", nullptr},
    {"Day15DecemberToJanuary", kBerlin, 3, 1, 1, 15, "09:00", nullptr, "2024-12-20T10:00+01:00",
     "2025-01-15T09:00+01:00", nullptr},
    {"Day1AfterDecemberRun", kBerlin, 3, 1, 1, 1, "09:00", nullptr, "2024-12-01T09:00:30+01:00",
     "2025-01-01T09:00+01:00", nullptr},
    {"DayInGapNewYork", kNewYork, 3, 1, 1, 10, "02:30", nullptr, "2024-03-01T12:00-05:00",
     "2024-03-10T03:30-04:00", nullptr},
    // Nothing to compute.
    {"CycleFour", kBerlin, 4, 1, 1, 1, "09:00", nullptr, "2024-03-31T10:00+02:00", nullptr,
     nullptr},
    {"CycleMinusOne", kBerlin, -1, 1, 1, 1, "09:00", nullptr, "2024-03-31T10:00+02:00", nullptr,
     nullptr},
    {"DayZero", kBerlin, 3, 1, 1, 0, "09:00", nullptr, "2024-03-31T10:00+02:00", nullptr, nullptr},
    {"Day32", kBerlin, 3, 1, 1, 32, "09:00", nullptr, "2024-03-31T10:00+02:00", nullptr, nullptr},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NextRunCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const NextRunCase& c, std::ostream* os) {
    *os << c.name;
}

class NextRunTest : public ::testing::TestWithParam<NextRunCase> {};

TEST_P(NextRunTest, ComputesTheFirstRunAfterNow) {
    const NextRunCase& c = GetParam();
    ScopedTz tz(c.zone);
    // A skip returns from the enclosing function, so the macro belongs in the test body itself.
    // The destructor of tz still restores the previous zone.
    HXR_REQUIRE_ZONE(tz);
    AutoScheduleFields f;
    f.enable = 1;
    f.cycle = c.cycle;
    f.what_every_day = c.every;
    f.week = c.week;
    f.day = c.day;
    // Goes through mktime and therefore needs the row's zone in force: 09:00 becomes 08:00Z on 15
    // January 2020 in Berlin, but 14:00Z in New York.
    f.start_time = StartAt(c.start);
    f.opening_day = c.opening ? static_cast<uint32_t>(At(c.opening)) : 0;
    const ScheduleResult r = ComputeSchedule(f, At(c.now));
    // Only the flag is checked for a row without a run, and the early return keeps a null pointer
    // away from At.
    if (!c.next) {
        EXPECT_FALSE(r.valid);
        return;
    }
    ASSERT_TRUE(r.valid);
    // Compared as UTC text so that a mismatch shows readable times instead of two counts of
    // seconds.
    EXPECT_EQ(Utc(r.next), Utc(At(c.next)));
    if (c.opening_after) {
        EXPECT_TRUE(r.opening_day_moved);
        // OpeningDay moves to the run itself, time of day included, not to its midnight: 28 March
        // 00:00 becomes 3 April 09:00.
        EXPECT_EQ(r.opening_day, static_cast<uint32_t>(At(c.opening_after)));
    } else {
        EXPECT_FALSE(r.opening_day_moved);
    }
}

// The row's name ends the test's name, so it must be unique and made of letters, digits or
// underscores, or GoogleTest refuses to register it.
INSTANTIATE_TEST_SUITE_P(Table, NextRunTest, ::testing::ValuesIn(kNextRunCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(NextRunLimitsTest, HugeIntervalEndsFarAhead) {
    ScopedTz tz(kBerlin);
    HXR_REQUIRE_ZONE(tz);
    AutoScheduleFields f;
    f.cycle = kCycleEveryNDays;
    f.what_every_day = INT_MAX;
    f.start_time = StartAt("09:00");
    f.opening_day = static_cast<uint32_t>(At("2024-03-28T00:00+01:00"));
    const int64_t now = At("2024-03-31T10:00+02:00");
    const ScheduleResult r = ComputeSchedule(f, now);
    ASSERT_TRUE(r.valid);
    // A lower bound, not an exact instant: 86000 is 400 seconds short of a day, and over INT_MAX
    // days that slack far outweighs the three days gone since OpeningDay.
    EXPECT_GT(r.next, now + int64_t{INT_MAX} * 86000);
}

// Month and day count from 1, and any excess carries over. February 2023 has 28 days, so its day
// 31 lands on 3 March; month 13 is January of the next year.
TEST(NextRunLimitsTest, RolledOverDateIsNormalised) {
    ScopedTz tz(kBerlin);
    HXR_REQUIRE_ZONE(tz);
    EXPECT_EQ(Utc(LocalTimeAt(2023, 2, 31, 9, 0)), Utc(At("2023-03-03T09:00+01:00")));
    EXPECT_EQ(Utc(LocalTimeAt(2024, 13, 1, 9, 0)), Utc(At("2025-01-01T09:00+01:00")));
    EXPECT_EQ(Utc(LocalTimeAt(2024, 3, 1 + 365, 9, 0)), Utc(At("2025-03-01T09:00+01:00")));
}

// mktime answers a twice-occurring time by the zone offset of its previous call.
TEST(NextRunLimitsTest, TwiceOccurringTimeIsTheFirstWhateverCameBefore) {
    for (const char* zone : {kBerlin, kNewYork}) {
        ScopedTz tz(zone);
        HXR_REQUIRE_ZONE(tz);
        // Compares pointers, not characters. That works because the loop's list copies the
        // pointers kBerlin and kNewYork; a literal written into the list could have another
        // address.
        const bool berlin = zone == kBerlin;
        // January leaves the winter offset behind and July the summer one, so an answer that
        // depends on the earlier call would differ between the two passes.
        for (const int primer_month : {1, 7}) {
            SCOPED_TRACE(testing::Message() << zone << " after a mktime in month " << primer_month);
            std::tm primer{};
            primer.tm_year = 124;
            primer.tm_mon = primer_month - 1;
            primer.tm_mday = 15;
            primer.tm_isdst = -1;
            (void)std::mktime(&primer);
            // The first occurrence is the one still on summer time: Berlin's is 00:30Z, with the
            // second at 01:30Z; New York's are 05:30Z and 06:30Z.
            const int64_t t =
                berlin ? LocalTimeAt(2024, 10, 27, 2, 30) : LocalTimeAt(2024, 11, 3, 1, 30);
            EXPECT_EQ(Utc(t),
                      Utc(At(berlin ? "2024-10-27T02:30+02:00" : "2024-11-03T01:30-04:00")));
        }
    }
}

// Month, day and hour lose a leading zero while the minute keeps two digits, so 07:04 reads 7時04分.
// The zone is set because the text shows local time.
TEST(FormatLocalTimeTest, NextRunFormatDropsLeadingZeros) {
    ScopedTz tz(kBerlin);
    HXR_REQUIRE_ZONE(tz);
    EXPECT_EQ(FormatLocalTime(Text(9075), At("2024-01-05T07:04+01:00")),
              QString::fromUtf8("2024年1月5日 7時04分"));
    EXPECT_EQ(FormatLocalTime(Text(9075), At("2024-12-25T23:00+01:00")),
              QString::fromUtf8("2024年12月25日 23時00分"));
}

}  // namespace
}  // namespace hxr::transfer

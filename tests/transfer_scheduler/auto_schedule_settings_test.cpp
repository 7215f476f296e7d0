/*
 * Runs a scheduler on communication parameters instead of a settings fake, and checks that
 * AutoCommScheduleSettings passes data both ways: the schedule is read from the CAutoCommParam
 * array, and the moved opening day is written back into it.
 */
#include "transfer/core/auto_schedule_settings.h"

#include <gtest/gtest.h>

#include "scheduler_support.h"

namespace hxr::transfer {
namespace {

using test::At;
using test::FakeStarter;
using test::FakeView;
using test::ScopedTz;
using test::StartAt;
using test::Utc;

TEST(AutoCommScheduleSettingsTest, SchedulesFromTheSettingAndMovesItsOpeningDay) {
    ScopedTz tz("Europe/Berlin");
    HXR_REQUIRE_ZONE(tz);
    std::array<CAutoCommParam, 2> auto_comm{CAutoCommParam(0), CAutoCommParam(1)};
    CAutoCommParam& p = auto_comm[1];
    p.enabled = 1;
    p.cycle = kCycleEveryNDays;
    p.what_every_day = 2;
    p.start_time = StartAt("09:00");
    p.opening_day = static_cast<uint32_t>(At("2024-03-28T00:00+01:00"));
    AutoCommScheduleSettings settings(auto_comm);
    FakeView view;
    FakeStarter starter;
    int64_t now = At("2024-03-31T12:00+02:00");
    starter.view = &view;
    starter.now = &now;
    CAutoScheduler scheduler(settings, view, starter, [&now] { return now; });

    // A what_every_day of 2 means every third day: from 28 March the dates are 28 March, 31 March
    // and 3 April, and at noon on the 31st that day's 09:00 has passed.
    scheduler.ComputeNextRun(1);
    EXPECT_EQ(Utc(scheduler.NextRun(1)), Utc(At("2024-04-03T09:00+02:00")));
    EXPECT_EQ(p.opening_day, static_cast<uint32_t>(At("2024-04-03T09:00+02:00")));

    p.remote_start = 1;  // read at every check
    now = At("2024-04-03T09:00:05+02:00");
    scheduler.Tick();
    EXPECT_TRUE(starter.starts.empty());
    p.remote_start = 0;
    scheduler.Tick();
    ASSERT_EQ(starter.starts.size(), 1u);
    EXPECT_EQ(starter.starts[0].first, 1);
    EXPECT_EQ(p.opening_day, static_cast<uint32_t>(At("2024-04-06T09:00+02:00")));
}

}  // namespace
}  // namespace hxr::transfer

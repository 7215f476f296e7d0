// The next run of an automatic setting's schedule, on local time in the process's zone (TZ).
// Pure: the current time is passed in, nothing is logged or stored.
#pragma once

#include <QString>
#include <cstdint>

namespace hxr::transfer {

enum ScheduleCycle : int {
    kCycleDaily = 0,
    kCycleEveryNDays = 1,
    kCycleWeekly = 2,
    kCycleMonthly = 3,
};

// The schedule fields of one automatic setting, as stored.
struct AutoScheduleFields {
    int enable = 0;            // 1 = schedule active
    int cycle = 0;             // ScheduleCycle
    int what_every_day = 1;    // every-N-days cycle: N - 1
    int week = 1;              // weekly cycle: bit 0 Sunday ... bit 6 Saturday
    int day = 1;               // monthly cycle: day of month 1-31
    uint32_t start_time = 0;   // seconds since 1970; only its local hour and minute count
    uint32_t opening_day = 0;  // every-N-days cycle: seconds since 1970; its local date counts
    int remote_start = 0;      // 1 = started by the remote-control socket, not by the clock
};

struct ScheduleResult {
    bool valid = false;  // false: no run can be computed (cycle or day out of range)
    int64_t next = 0;    // seconds since 1970
    bool opening_day_moved = false;
    uint32_t opening_day = 0;  // the new OpeningDay when moved (low 32 bits of next)
};

// The first run after `now` (weekly without weekdays: today at h:m, even when passed).
// Every-N-days counts N < 1 as 1; the weekday mask is taken with 0x7F.
ScheduleResult ComputeSchedule(const AutoScheduleFields& fields, int64_t now);

// The instant of a local date (day may run past the month's end and rolls over) at h:m:00.
// A time in a spring-forward gap lands where normalisation puts it (02:30 -> 03:30); a time
// that occurs twice is the first of the two.
int64_t LocalTimeAt(int year, int month, int64_t day, int hour, int minute);

// strftime on local time; "%#x" (no leading zero) is taken as glibc's "%-x".
QString FormatLocalTime(const QString& format, int64_t t);

}  // namespace hxr::transfer

/*
 * Computes when a schedule runs next and formats local times. NormalizeDate turns an overrun day
 * or month into a real date by way of a day number, and At turns a date with hour and minute into
 * an instant. ComputeSchedule builds its candidates this way for each cycle and compares them with
 * the given time. Going through dates keeps the local hour across daylight-saving changes, where
 * adding 86400 seconds would not.
 */
#include "transfer/core/schedule_time.h"

#include <QByteArray>
#include <algorithm>
#include <ctime>
#include <limits>

namespace hxr::transfer {
namespace {

// Returned by At for an instant it cannot compute; as the largest value it also ends the search
// loop of the every-N-days cycle.
constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

struct CivilDate {
    int64_t year;
    int month;  // 1-12
    int day;    // 1-31
};

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm), in 64 bits so
// that any interval stays exact.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // January and February count to the year before, which puts the leap day at the year's end:
    // 1970-01-01 becomes day 306 of 1969 and gives 0.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted first: year -1 gives era -1
    // and year 399 within it.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CivilDate CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (month <= 2), month, day};
}

int64_t DaysOf(const CivilDate& d) {
    return DaysFromCivil(d.year, d.month, d.day);
}

// Day `day` of that month, rolled over past the month's end as local-time normalisation does.
CivilDate NormalizeDate(int64_t year, int64_t month, int64_t day) {
    const int64_t m0 = month - 1;
    // Month 13 of 2024 becomes January 2025, and month 0 becomes December of the year before.
    const int64_t year_shift = m0 >= 0 ? m0 / 12 : (m0 - 11) / 12;
    const int m = static_cast<int>(m0 - year_shift * 12) + 1;
    return CivilFromDays(DaysFromCivil(year + year_shift, m, 1) + day - 1);
}

std::tm Local(int64_t t) {
    const std::time_t tt = static_cast<std::time_t>(t);
    std::tm out{};
    localtime_r(&tt, &out);
    return out;
}

CivilDate DateOf(const std::tm& tm) {
    return {tm.tm_year + 1900LL, tm.tm_mon + 1, tm.tm_mday};
}

bool SameWallTime(const std::tm& a, const std::tm& b) {
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday &&
           a.tm_hour == b.tm_hour && a.tm_min == b.tm_min;
}

int64_t At(const CivilDate& d, int hour, int minute) {
    constexpr int64_t kYearLimit = std::numeric_limits<int>::max() - 1900;
    if (d.year > kYearLimit || d.year < -kYearLimit) return kNever;
    std::tm tm{};
    tm.tm_year = static_cast<int>(d.year - 1900);
    tm.tm_mon = d.month - 1;
    tm.tm_mday = d.day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_isdst = -1;
    const std::time_t r = std::mktime(&tm);
    if (r == static_cast<std::time_t>(-1)) return kNever;  // h:m:00 is never one second early
    int64_t best = r;
    // A wall time that occurs twice: mktime may answer the second; the first is the one kept.
    for (const int64_t probe : {static_cast<int64_t>(r) - 86400, static_cast<int64_t>(r) + 86400}) {
        // The instant that shows the same wall time under the neighbouring day's offset. If r has
        // offset 3600 and the day before had 7200, c is one hour earlier; it counts only when the
        // local clock really shows that time then.
        const int64_t c = static_cast<int64_t>(r) + tm.tm_gmtoff - Local(probe).tm_gmtoff;
        if (c < best && SameWallTime(Local(c), tm)) best = c;
    }
    return best;
}

int Weekday(const CivilDate& d) {  // 0 Sunday; 1970-01-01 was a Thursday
    const int64_t w = (DaysOf(d) + 4) % 7;
    return static_cast<int>(w < 0 ? w + 7 : w);
}

}  // namespace

int64_t LocalTimeAt(int year, int month, int64_t day, int hour, int minute) {
    return At(NormalizeDate(year, month, day), hour, minute);
}

ScheduleResult ComputeSchedule(const AutoScheduleFields& f, int64_t now) {
    const std::tm start = Local(f.start_time);
    const int h = start.tm_hour;
    const int m = start.tm_min;
    const CivilDate today = DateOf(Local(now));
    const auto day_at = [&](const CivilDate& base, int64_t plus_days) {
        return At(NormalizeDate(base.year, base.month, base.day + plus_days), h, m);
    };
    ScheduleResult r;
    r.valid = true;
    switch (f.cycle) {
        case kCycleDaily:
            r.next = day_at(today, 0);
            if (r.next <= now) r.next = day_at(today, 1);
            break;
        case kCycleEveryNDays: {
            const int64_t n = std::max<int64_t>(1, int64_t{f.what_every_day} + 1);
            const CivilDate base = DateOf(Local(f.opening_day));
            r.next = day_at(base, 0);
            if (f.opening_day <= now || r.next <= now) {
                // Steps whose date lies before today are passed by arithmetic, not one by one.
                const int64_t behind = DaysOf(today) - DaysOf(base);
                // One step short of the quotient, leaving the exact hit to the loop: 10 days
                // behind with n = 3 starts at k = 2, and days 6 and 9 are passed to reach 12.
                int64_t k = behind > n ? behind / n - 1 : 0;
                r.next = day_at(base, k * n);
                while (r.next <= now) r.next = day_at(base, ++k * n);
                r.opening_day = static_cast<uint32_t>(r.next);
                r.opening_day_moved = r.opening_day != f.opening_day;
            }
            break;
        }
        case kCycleWeekly: {
            const int week = f.week & 0x7F;
            const int wd = Weekday(today);
            r.next = day_at(today, 0);
            // An empty mask must leave here, since the loop below would find no bit and not end.
            if ((((week >> wd) & 1) != 0 && now < r.next) || week == 0) break;
            int plus = 0;
            // With today's weekday alone set and its time passed, plus reaches 7, the same day
            // next week.
            do {
                ++plus;
            } while (((week >> ((wd + plus) % 7)) & 1) == 0);
            r.next = day_at(today, plus);
            break;
        }
        case kCycleMonthly: {
            const int d = f.day;
            if (d < 1 || d > 31) return {};
            CivilDate date = NormalizeDate(today.year, today.month, d);
            r.next = At(date, h, m);
            if (date.day == d && r.next <= now) {
                date = NormalizeDate(today.year, today.month + 1, d);
                r.next = At(date, h, m);
            }
            // A month without day d has rolled into the next one, which has it: day 31 asked on 10
            // April gives 1 May, then 31 May.
            if (date.day != d) {
                date = NormalizeDate(date.year, date.month, d);
                r.next = At(date, h, m);
            }
            break;
        }
        default:
            return {};
    }
    return r;
}

QString FormatLocalTime(const QString& format, int64_t t) {
    QByteArray fmt = format.toUtf8();
    fmt.replace("%#", "%-");
    const std::tm tm = Local(t);
    char buf[256];
    // A result that does not fit the buffer gives n = 0 and so an empty string.
    const size_t n = std::strftime(buf, sizeof buf, fmt.constData(), &tm);
    return QString::fromUtf8(buf, static_cast<qsizetype>(n));
}

}  // namespace hxr::transfer

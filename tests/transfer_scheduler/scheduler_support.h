// Helpers of the scheduler tests: a process time zone for one scope, instants written with their
// UTC offset, and fakes of the settings, the main view and the run starter.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "transfer/core/auto_scheduler.h"
#include "transfer/core/view_state.h"

namespace hxr::transfer::test {

// Sets TZ for the scope and restores the previous value after it.
class ScopedTz {
  public:
    explicit ScopedTz(const std::string& zone) {
        const char* dir = std::getenv("TZDIR");
        available_ = std::filesystem::exists(
            std::filesystem::path(dir ? dir : "/usr/share/zoneinfo") / zone);
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone.c_str(), 1);
        tzset();
    }
    ~ScopedTz() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ScopedTz(const ScopedTz&) = delete;
    ScopedTz& operator=(const ScopedTz&) = delete;
    bool available() const { return available_; }

  private:
    bool available_ = false;
    std::optional<std::string> old_;
};

#define HXR_REQUIRE_ZONE(tz) \
    if (!(tz).available()) GTEST_SKIP() << "time zone data missing (install the tzdata package)"

// "2024-03-31T03:30+02:00" or "2024-03-31T03:30:10+02:00": an instant, independent of TZ.
inline int64_t At(const char* text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, oh = 0, om = 0;
    char sign = 0;
    if (std::sscanf(text, "%d-%d-%dT%d:%d:%d%c%d:%d", &y, &mo, &d, &h, &mi, &s, &sign, &oh, &om) !=
        9) {
        s = 0;
        if (std::sscanf(text, "%d-%d-%dT%d:%d%c%d:%d", &y, &mo, &d, &h, &mi, &sign, &oh, &om) !=
            8) {
            ADD_FAILURE() << "bad instant " << text;
            return 0;
        }
    }
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    const int64_t offset = (oh * 3600 + om * 60) * (sign == '-' ? -1 : 1);
    return static_cast<int64_t>(timegm(&tm)) - offset;
}

// A StartTime whose local hour and minute (in the current TZ) are "HH:MM".
inline uint32_t StartAt(const char* hm) {
    int h = 0, m = 0;
    std::sscanf(hm, "%d:%d", &h, &m);
    std::tm tm{};
    tm.tm_year = 2020 - 1900;
    tm.tm_mon = 0;
    tm.tm_mday = 15;
    tm.tm_hour = h;
    tm.tm_min = m;
    tm.tm_isdst = -1;
    return static_cast<uint32_t>(std::mktime(&tm));
}

// An instant as UTC text, for failure messages.
inline std::string Utc(int64_t t) {
    const std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

struct FakeSettings : IAutoScheduleSettings {
    std::array<AutoScheduleFields, 2> fields{};
    int opening_writes = 0;

    AutoScheduleFields ScheduleFields(int index) const override { return fields.at(index); }
    void SetOpeningDay(int index, uint32_t opening_day) override {
        fields.at(index).opening_day = opening_day;
        ++opening_writes;
    }
};

struct FakeView : IViewState {
    int screen = kScreenLauncher;
    int mode = kCommIdle;
    std::vector<int> posts;

    int ScreenIndex() const override { return screen; }
    int GetCommMode() const override { return mode; }
    void PostCommState(int m) override { posts.push_back(m); }
};

// Records each start with the clock's time; a run keeps its mode until the test ends it.
struct FakeStarter : IAutoRunStarter {
    FakeView* view = nullptr;
    const int64_t* now = nullptr;
    bool runs_keep_mode = false;
    std::vector<std::pair<int, int64_t>> starts;

    void StartAutoRun(int index) override {
        starts.emplace_back(index, *now);
        if (runs_keep_mode) view->mode = index == 0 ? kCommAuto1 : kCommAuto2;
    }
};

}  // namespace hxr::transfer::test

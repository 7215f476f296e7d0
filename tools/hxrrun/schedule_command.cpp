#include "tools/hxrrun/schedule_command.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <cstdio>
#include <ctime>

#include "tools/hxrrun/command.h"
#include "tools/hxrrun/run_setup.h"
#include "transfer/core/auto_schedule_settings.h"
#include "transfer/core/auto_scheduler.h"
#include "transfer/core/data_folder.h"

namespace hxrrun {
namespace {

using namespace hxr::transfer;

constexpr int kMaxRuns = 10000;
constexpr int64_t kStartedAfter = 30;  // seconds after its time that a run is taken as started

int Usage(const QString& problem) {
    Fail(problem);
    std::fputs(
        "usage: hxrrun schedule 1|2 --now TIME [--runs K] [--save]\n"
        "       TIME: local time with offset and seconds, e.g. 2026-03-29T01:00:00+01:00\n",
        stderr);
    return kExitUsage;
}

// The launcher with nothing communicating: every due run starts.
class IdleView : public IViewState {
  public:
    int ScreenIndex() const override { return kScreenLauncher; }
    int GetCommMode() const override { return kCommIdle; }
    void PostCommState(int) override {}
};

// The setting's schedule as if enabled and clock-started, so that its times can be listed
// whatever its Enable and RemoteStart say; OpeningDay moves go into the settings.
class ListedSettings : public IAutoScheduleSettings {
  public:
    explicit ListedSettings(CParamData& params) : inner_(params.auto_comm) {}
    AutoScheduleFields ScheduleFields(int index) const override {
        AutoScheduleFields f = inner_.ScheduleFields(index);
        f.enable = 1;
        f.remote_start = 0;
        return f;
    }
    void SetOpeningDay(int index, uint32_t opening_day) override {
        inner_.SetOpeningDay(index, opening_day);
    }

  private:
    AutoCommScheduleSettings inner_;
};

class CountingStarter : public IAutoRunStarter {
  public:
    void StartAutoRun(int) override { ++started; }
    int started = 0;
};

}  // namespace

std::optional<int64_t> ParseIsoTime(const QString& text) {
    static const QRegularExpression form(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})(Z|([+-])(\\d{2}):(\\d{2}))$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const auto n = [&m](int i) { return m.captured(i).toInt(); };
    std::tm tm{};
    tm.tm_year = n(1) - 1900;
    tm.tm_mon = n(2) - 1;
    tm.tm_mday = n(3);
    tm.tm_hour = n(4);
    tm.tm_min = n(5);
    tm.tm_sec = n(6);
    std::tm check = tm;
    const int64_t utc = ::timegm(&check);
    // timegm normalises: a field out of range (Feb 30, 24:00) comes back changed.
    if (check.tm_year != tm.tm_year || check.tm_mon != tm.tm_mon || check.tm_mday != tm.tm_mday ||
        check.tm_hour != tm.tm_hour || check.tm_min != tm.tm_min || check.tm_sec != tm.tm_sec) {
        return std::nullopt;
    }
    int64_t offset = 0;
    if (m.captured(7) != QLatin1String("Z")) {
        if (n(9) > 23 || n(10) > 59) return std::nullopt;
        offset = (int64_t{n(9)} * 3600 + int64_t{n(10)} * 60) *
                 (m.captured(8) == QLatin1String("-") ? -1 : 1);
    }
    return utc - offset;
}

QString FormatIsoLocal(int64_t t) {
    const std::time_t tt = static_cast<std::time_t>(t);
    std::tm local{};
    ::localtime_r(&tt, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    const long off = local.tm_gmtoff;
    const long a = off < 0 ? -off : off;
    return QStringLiteral("%1%2%3:%4")
        .arg(QLatin1String(text))
        .arg(QChar(off < 0 ? u'-' : u'+'))
        .arg(a / 3600, 2, 10, QLatin1Char('0'))
        .arg(a / 60 % 60, 2, 10, QLatin1Char('0'));
}

int RunSchedule(const QStringList& args) {
    if (args.isEmpty()) return Usage(QStringLiteral("schedule: which setting, 1 or 2?"));
    const std::optional<int> number = ParseNumber(args.front(), 1, 2);
    if (!number) return Usage(QStringLiteral("schedule: no setting \"%1\"").arg(args.front()));
    std::optional<int64_t> now;
    int runs = 1;
    bool save = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--now")) {
            if (i + 1 >= args.size()) return Usage(QStringLiteral("schedule: --now takes TIME"));
            now = ParseIsoTime(args[++i]);
            if (!now) return Usage(QStringLiteral("schedule: bad TIME \"%1\"").arg(args[i]));
        } else if (args[i] == QLatin1String("--runs")) {
            const std::optional<int> k = NumberOption(args, i, 1, kMaxRuns);
            if (!k) return Usage(QStringLiteral("schedule: --runs takes 1 ... %1").arg(kMaxRuns));
            runs = *k;
        } else if (args[i] == QLatin1String("--save")) {
            save = true;
        } else {
            return Usage(QStringLiteral("schedule: unknown argument \"%1\"").arg(args[i]));
        }
    }
    if (!now) return Usage(QStringLiteral("schedule: --now TIME is needed"));

    CParamData params;
    if (!LoadSettings(params, false)) return kExitFailed;
    const int index = *number - 1;
    ListedSettings settings(params);
    if (!ComputeSchedule(settings.ScheduleFields(index), *now).valid) {
        const CAutoCommParam& p = params.auto_comm[static_cast<size_t>(index)];
        Fail(QStringLiteral("schedule %1: never runs (Cycle=%2, Day=%3)")
                 .arg(*number)
                 .arg(p.cycle)
                 .arg(p.day));
        return kExitFailed;
    }
    IdleView view;
    CountingStarter starter;
    int64_t clock = *now;
    CAutoScheduler scheduler(settings, view, starter, [&clock] { return std::time_t(clock); });
    scheduler.ComputeNextRun(index);
    int64_t previous = 0;
    for (int k = 0; k < runs; ++k) {
        const int64_t next = scheduler.NextRun(index);
        if (k > 0 && next <= previous) {
            Fail(QStringLiteral("schedule %1: no run after %2")
                     .arg(*number)
                     .arg(FormatIsoLocal(previous)));
            break;
        }
        std::printf("%s\n", FormatIsoLocal(next).toLocal8Bit().constData());
        previous = next;
        if (k + 1 == runs) break;
        clock = next + kStartedAfter;
        scheduler.Tick();
    }
    std::fflush(stdout);
    if (save) {
        const ParamSaveResult saved = params.SaveAll(hxr::transfer::SettingsFilePath());
        if (!saved.ok()) {
            Fail(saved.message);
            return kExitFailed;
        }
    }
    return kExitOk;
}

}  // namespace hxrrun

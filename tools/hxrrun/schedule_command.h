// hxrrun schedule 1|2 --now TIME [--runs K] [--save]: the next run times of an automatic setting
// as the scheduler computes them, each run taken as started 30 s after its time.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace hxrrun {

int RunSchedule(const QStringList& args);

// "YYYY-MM-DDThh:mm:ss" with "Z" or "+hh:mm"/"-hh:mm" as seconds since 1970; nothing for any
// other form or a date or time that does not exist.
std::optional<int64_t> ParseIsoTime(const QString& text);
// The instant in the process's local time with its offset, "YYYY-MM-DDThh:mm:ss+hh:mm".
QString FormatIsoLocal(int64_t t);

}  // namespace hxrrun

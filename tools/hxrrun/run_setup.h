// What the commands of hxrrun share: their one-line failures, the settings loaded as the
// application loads them, the communication log opened where the application writes it, and
// the reading of numeric options.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "transfer/core/comm_log_writer.h"
#include "transfer/core/param_data.h"

namespace hxrrun {

// "hxrrun: <line>" on standard error.
void Fail(const QString& line);

// The data folder made as at start-up, then the settings file loaded from it; false (after one
// line) when the folder cannot be made.
bool LoadSettings(hxr::transfer::CParamData& params, bool service_mode);

// Makes `writer` the process's log writer on the data folder's log file. A log that cannot be
// opened is told in one line; the run goes on without it.
void OpenCommLog(hxr::transfer::CommLogWriter& writer);

// The whole of `text` as a decimal number in [low, high], else nothing.
std::optional<int> ParseNumber(const QString& text, int low, int high);

// Reads "--name VALUE" at args[i] (advancing i past the value) as a number in [low, high].
// Nothing when the value is missing or out of range.
std::optional<int> NumberOption(const QStringList& args, qsizetype& i, int low, int high);

}  // namespace hxrrun

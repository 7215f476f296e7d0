// A one-line progress display of file transfers on standard error, shown (by default) only when
// standard error is a terminal and a transfer has run for half a second (short transfers stay
// quiet).
#pragma once

#include <hxcomm_records.h>

#include <string>

#include "tools/common/tool_options.h"

namespace hxtools {

// Whether progress is worth showing: standard error is a terminal.
bool ProgressWanted();
// With the options: never with -q, always with --progress, else on a terminal.
bool ProgressWanted(const ToolOptions& options);

// One progress line: "name  1.5 / 3.0 MiB  50%  2.1 MiB/s  0:01 elapsed  0:01 left".
std::string ProgressLine(const std::string& name, uint64_t done, uint64_t total, double seconds);

// Feeds one progress report to the display; reports of one file come in order, the end status
// closes its line. Call from one thread at a time.
void ShowProgress(const HXCOMM_TransProgress& p);

}  // namespace hxtools

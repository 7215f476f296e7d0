// The communication log: one append-only file, HxrTransfer.log in the data folder, that every
// thread writes through one process-wide writer. Level S lines make the simple log users read,
// D lines add the technical detail. Lines also go, as entries, to the log view and the main view.
#pragma once

#include <QString>

namespace hxr::transfer {

enum LogLevel : char {
    kLogSimple = 'S',
    kLogDetail = 'D',
};

// The one entry for log lines, from any thread: forwards to the writer when there is one and
// does nothing otherwise. A nonzero code is appended to the text as "(code)".
void LogWrite(char level, int id, const QString& text, int code = 0);

}  // namespace hxr::transfer

// The simple lines of the communication log (terminal connected, file received, session ended,
// failures) echoed on standard error as the run writes them, one line each.
#pragma once

#include "transfer/core/comm_log_sink.h"

namespace hxrrun {

class EventEcho : public hxr::transfer::CommLogSink {
  public:
    void OnLogEntry(const hxr::transfer::CommLogEntry& entry) override;
};

// "hxrrun: <line>" on standard error, for the run's own events.
void Event(const QString& line);

}  // namespace hxrrun

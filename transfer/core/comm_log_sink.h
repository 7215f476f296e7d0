// A receiver of communication-log entries (the log view, the main view). Entries arrive on the
// receiver's own thread through its event loop, in the order they were written.
#pragma once

#include <QObject>

#include "transfer/core/comm_log_entry.h"

namespace hxr::transfer {

class CommLogSink : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    ~CommLogSink() override;
    virtual void OnLogEntry(const CommLogEntry& entry) = 0;
};

}  // namespace hxr::transfer

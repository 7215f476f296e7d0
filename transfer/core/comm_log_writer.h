// The process's communication-log writer: appends lines to the log file from any thread and
// hands each line, as an entry, to the log view and the main view without ever waiting for them.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>

#include "transfer/core/comm_log.h"
#include "transfer/core/comm_log_entry.h"
#include "transfer/core/comm_log_sink.h"

namespace hxr::transfer {

// Local broken-down time of "now"; tests pass a fixed one.
using CommLogClock = std::function<std::tm()>;
std::tm LocalNow();

class CommLogWriter {
  public:
    explicit CommLogWriter(CommLogClock clock = LocalNow);
    ~CommLogWriter();  // stops being the process's writer when it was
    CommLogWriter(const CommLogWriter&) = delete;
    CommLogWriter& operator=(const CommLogWriter&) = delete;

    // Makes this the writer behind LogWrite; false when another writer already is.
    bool Install();

    // Opens (creates) the file for appending; the writer is enabled exactly when this succeeded.
    // The file gets the data folder's rights (see file_rights.h). An earlier file is closed.
    bool Open(const QString& path);
    bool IsEnabled() const;

    // Appends one line (with "(code)" for a nonzero code) and posts its entry to the registered
    // views. Does nothing while disabled. Write errors are not reported.
    void Write(char level, int id, const QString& text, int code = 0);
    // Text(number) with id 0 and code 0.
    void WriteText(char level, int number);

    // Views live on the thread that made the writer. An entry reaches a view only when that view
    // is still registered and alive at delivery; entries for a replaced or deleted view are
    // dropped (and freed). nullptr unregisters.
    void SetLogView(CommLogSink* view);
    void SetMainView(CommLogSink* view);

    // Appends the entries of the file's last lines: from 30000 bytes before the end when the
    // file is longer (the first, partial line dropped), else from the start. False when the file
    // cannot be read.
    static bool ReadTail(const QString& path, QList<CommLogEntry>& entries);

  private:
    struct View {
        QPointer<CommLogSink> sink;  // touched on the views' thread only
        bool registered = false;
        std::uint64_t generation = 0;
    };
    void Register(View& view, CommLogSink* sink);
    void PostLocked(View& view, const CommLogEntry& entry);
    void Deliver(View& view, std::uint64_t generation, const CommLogEntry& entry);

    CommLogClock clock_;
    mutable std::mutex mutex_;
    int fd_ = -1;
    View log_view_;
    View main_view_;
    // Receives the posted entries on the views' thread; freed first, which drops what is queued.
    std::unique_ptr<QObject> relay_;
};

}  // namespace hxr::transfer

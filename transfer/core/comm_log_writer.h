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

class QIODevice;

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
    // is still registered and alive at delivery and was posted after its latest registration;
    // entries for a replaced, re-registered or deleted view are dropped. Entries travel as
    // copies, so nothing is ever shared between writer and view. nullptr unregisters.
    void SetLogView(CommLogSink* view);
    void SetMainView(CommLogSink* view);

    // The log view's reload: under the writer's lock, reads the tail of the open file (ReadTail)
    // into `entries` and registers `view` as the log view. Every line written afterwards reaches
    // the view once; no earlier one (read or still queued) reaches it live. False when the file
    // cannot be read; the view is registered all the same.
    bool ReloadLogView(CommLogSink* view, QList<CommLogEntry>& entries);

    // Appends the entries of the file's last lines: from 30000 bytes before the end when the
    // file is longer (the first, partial line dropped), else from the start. False when the file
    // cannot be read. The device form reads an open, seekable device the same way and reads no
    // byte before the last 30000.
    static bool ReadTail(const QString& path, QList<CommLogEntry>& entries);
    static bool ReadTail(QIODevice& device, QList<CommLogEntry>& entries);
    static constexpr qint64 kTailBytes = 30000;  // 100 lines of 300 bytes

  private:
    struct View {
        QPointer<CommLogSink> sink;  // touched on the views' thread only
        bool registered = false;
        std::uint64_t generation = 0;
    };
    void Register(View& view, CommLogSink* sink);
    void RegisterLocked(View& view, CommLogSink* sink);
    void PostLocked(View& view, const CommLogEntry& entry);
    void Deliver(View& view, std::uint64_t generation, const CommLogEntry& entry);

    CommLogClock clock_;
    mutable std::mutex mutex_;
    int fd_ = -1;
    QString path_;  // of the open file
    View log_view_;
    View main_view_;
    // Receives the posted entries on the views' thread; freed first, which drops what is queued.
    std::unique_ptr<QObject> relay_;
};

}  // namespace hxr::transfer

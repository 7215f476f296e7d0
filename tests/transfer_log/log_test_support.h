// Shared pieces of the log tests: a fixed clock, a sink that records what reaches it, the
// event-loop drain that delivers posted entries, and file helpers.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QMetaObject>
#include <QString>
#include <ctime>
#include <ostream>
#include <vector>

#include "transfer/core/comm_log_sink.h"

namespace hxr::transfer {

inline void PrintTo(const CommLogEntry& e, std::ostream* os) {
    *os << "{" << (e.level ? e.level : '0') << " '" << e.date.toStdString() << "' '"
        << e.time.toStdString() << "' '" << e.id.toStdString() << "' '" << e.text.toStdString()
        << "'}";
}

}  // namespace hxr::transfer

namespace hxr::transfer::testing {

// 2024/03/05 07:08:09.
inline std::tm FixedTime() {
    std::tm t{};
    t.tm_year = 124;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 8;
    t.tm_sec = 9;
    return t;
}

class RecordingSink : public CommLogSink {
  public:
    void OnLogEntry(const CommLogEntry& entry) override { entries.push_back(entry); }
    std::vector<CommLogEntry> entries;
};

// Runs the event loop until everything posted so far has been delivered.
inline void Drain() {
    QEventLoop loop;
    QMetaObject::invokeMethod(
        &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    loop.exec();
}

inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

inline QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

}  // namespace hxr::transfer::testing

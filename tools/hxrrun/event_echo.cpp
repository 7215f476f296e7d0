/*
 * Filters the communication log: entries of level kLogSimple go, with their time in front, through
 * Event to standard error, flushed line by line.
 */
#include "tools/hxrrun/event_echo.h"

#include <cstdio>

#include "transfer/core/comm_log.h"

namespace hxrrun {

void EventEcho::OnLogEntry(const hxr::transfer::CommLogEntry& entry) {
    if (entry.level != hxr::transfer::kLogSimple) return;
    Event(entry.time + u' ' + entry.text);
}

void Event(const QString& line) {
    std::fprintf(stderr, "hxrrun: %s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

}  // namespace hxrrun

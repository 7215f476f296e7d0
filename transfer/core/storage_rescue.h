// The last place for a received file that could not be stored: a new folder under the program
// folder, named after the local time and the tick count, so that no received data is lost.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "transfer/core/storage_notice.h"

namespace hxr::transfer {

// Local time and tick count (milliseconds of the monotonic clock, low 32 bits) of a rescue.
struct RescueStamp {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::uint32_t ticks = 0;
};
using RescueClock = std::function<RescueStamp()>;

RescueStamp SystemRescueStamp();
// Replaces the clock of later rescues (tests); an empty clock restores SystemRescueStamp.
void SetRescueClock(RescueClock clock);

// "YYYYMMDDhhmmss_tttttttttt/" (ticks as ten unsigned decimal digits).
QString RescueFolderName(const RescueStamp& stamp);

// Copies the source into a new rescue folder of the program folder under the last component of
// name (a name taken meanwhile gets "~n", created exclusively). On success logs 9112 naming the
// folder and posts the same text to owner (none in service mode). True on success.
bool RescueCopy(const QString& source, const QString& name, NoticeSink* owner);

}  // namespace hxr::transfer

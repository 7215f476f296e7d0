#include "file_stamp.h"

#include <chrono>

namespace hxrcomm::detail {

std::optional<FileStamp> StampOf(const HXCOMM_FileInfo& e) {
    using namespace std::chrono;
    const year_month_day date{year{e.year}, month{e.month}, day{e.day}};
    // Years 1 ... 9999: what a calendar date of the scripting side can hold.
    if (e.year < 1 || e.year > 9999 || !date.ok() || e.hour > 23 || e.minute > 59 ||
        e.second > 59) {
        return std::nullopt;
    }
    return FileStamp{e.year, e.month, e.day, e.hour, e.minute, e.second};
}

}  // namespace hxrcomm::detail

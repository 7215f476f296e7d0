// One listing entry as one line: kind, size, date and time, name.
#pragma once

#include <hxcomm_records.h>

#include <string>

namespace hxtools {

// "file       1234 2024-05-06 07:08:09 \RamDisk\a.txt" ("dir " for folders). The name is the
// local text of the entry's name, which the caller converts.
std::string ListingLine(const HXCOMM_FileInfo& entry, const std::string& local_name);

}  // namespace hxtools

#include "tools/common/listing_text.h"

#include <cinttypes>
#include <cstdio>

namespace hxtools {

std::string ListingLine(const HXCOMM_FileInfo& entry, const std::string& local_name) {
    char head[96];
    std::snprintf(head, sizeof head, "%-4s %12" PRIu64 " %04u-%02u-%02u %02u:%02u:%02u ",
                  entry.attribute == 1 ? "dir" : "file", static_cast<uint64_t>(entry.filesize),
                  static_cast<unsigned>(entry.year), static_cast<unsigned>(entry.month),
                  static_cast<unsigned>(entry.day), static_cast<unsigned>(entry.hour),
                  static_cast<unsigned>(entry.minute), static_cast<unsigned>(entry.second));
    return head + local_name;
}

}  // namespace hxtools

// The time stamp of a listing entry, when its fields form a real date and time.
#pragma once

#include <hxcomm.h>

#include <optional>

#include "hxrcomm_objects.h"

namespace hxrcomm::detail {

std::optional<FileStamp> StampOf(const HXCOMM_FileInfo& entry);

}  // namespace hxrcomm::detail

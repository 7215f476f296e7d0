// The library's own view of the public records, plus what stays inside the library.
#pragma once

#include <hxcomm_records.h>

#include "linkengine/records/result_name.h"

// Marks inside a transfer job that its result is not known yet; never returned to a caller.
constexpr HXCOMM_RESULT HXCOMM_PENDING = -320;

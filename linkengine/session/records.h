// The library's own view of the public records, plus what stays inside the library.
#pragma once

#include <hxcomm_records.h>

// Marks inside a transfer job that its result is not known yet; never returned to a caller.
constexpr HXCOMM_RESULT HXCOMM_PENDING = -320;

// Name of a result code ("HXCOMM_FILENOTFOUND"), or null for a value that is not one.
const char* HxcommResultName(HXCOMM_RESULT r);

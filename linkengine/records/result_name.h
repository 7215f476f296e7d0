// Names of the public result codes, for messages and logs.
#pragma once

#include <hxcomm_records.h>

// Name of a result code ("HXCOMM_FILENOTFOUND"), or null for a value that is not one.
const char* HxcommResultName(HXCOMM_RESULT r);

// The library's own view of the public records, plus what stays inside the library.
#pragma once

#include <hxcomm.h>

#include <cstddef>

// Marks inside a transfer job that its result is not known yet; never returned to a caller.
constexpr HXCOMM_RESULT HXCOMM_PENDING = -320;

#pragma pack(push, 1)
// The connection record of the shared-memory transport: HXCOMM_HTInfo followed by the name of
// the shared block. The public API never fills the extension.
struct HXCOMM_HTInfoMemory {
    HXCOMM_HTInfo info;
    char memory_name[64];
};
#pragma pack(pop)
static_assert(offsetof(HXCOMM_HTInfoMemory, memory_name) == 86);
static_assert(sizeof(HXCOMM_HTInfoMemory) == 150);

// Name of a result code ("HXCOMM_FILENOTFOUND"), or null for a value that is not one.
const char* HxcommResultName(HXCOMM_RESULT r);

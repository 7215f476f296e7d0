// The connection record of the shared-memory transport.
#pragma once

#include <hxcomm_records.h>

#include <cstddef>

#pragma pack(push, 1)
// HXCOMM_HTInfo followed by the name of the shared block. The public API never fills the
// extension.
struct HXCOMM_HTInfoMemory {
    HXCOMM_HTInfo info;
    char memory_name[64];
};
#pragma pack(pop)
static_assert(offsetof(HXCOMM_HTInfoMemory, memory_name) == 86);
static_assert(sizeof(HXCOMM_HTInfoMemory) == 150);

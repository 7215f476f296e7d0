// Cursor helpers shared by the message codecs.
#pragma once

#include <cstddef>

#include "linkengine/session/byte_order.h"

namespace hxr {

// Reader over [pos, end); an inverted or null range reads as empty.
inline ByteReader ReaderOf(const unsigned char* pos, const unsigned char* end) {
    if (!pos || !end || end < pos) return ByteReader(pos, 0);
    return ByteReader(pos, static_cast<size_t>(end - pos));
}

// True when a byte form of `size` bytes fits the caller's buffer.
inline bool Fits(const unsigned char* buf, long capacity, long size) {
    return buf && size > 0 && capacity >= size;
}

}  // namespace hxr

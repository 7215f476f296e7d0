// Byte source or sink of the block codec: files, listings and memory areas.
#pragma once

#include <cstdint>

class DataIterator {
  public:
    virtual ~DataIterator() = default;
    // Bytes read into buf (0 at the end), or -1 when the source cannot be read.
    virtual long Read(void* buf, long len) = 0;
    // Bytes written from buf; fewer than len (or -1) is a failed write.
    virtual long Write(const void* buf, long len) = 0;
};

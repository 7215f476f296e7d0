// Little-endian reading and writing of the wire and record forms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace hxr {

inline void PutU8(unsigned char* p, uint8_t v) {
    p[0] = v;
}
inline void PutU16(unsigned char* p, uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}
inline void PutU32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
// 64-bit values travel as two 32-bit halves, low half first: the same bytes as little-endian.
inline void PutU64(unsigned char* p, uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
inline uint8_t GetU8(const unsigned char* p) {
    return p[0];
}
inline uint16_t GetU16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline uint32_t GetU32(const unsigned char* p) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}
inline uint64_t GetU64(const unsigned char* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Sequential writer over a caller's buffer. Writers check the capacity before they start, so
// the cursor itself does not.
class ByteWriter {
  public:
    explicit ByteWriter(void* buf) : p_(static_cast<unsigned char*>(buf)), start_(p_) {}
    void U8(uint8_t v) { PutU8(p_, v), p_ += 1; }
    void U16(uint16_t v) { PutU16(p_, v), p_ += 2; }
    void U32(uint32_t v) { PutU32(p_, v), p_ += 4; }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void U64(uint64_t v) { PutU64(p_, v), p_ += 8; }
    void Bytes(const void* src, size_t n) {
        if (n) std::memcpy(p_, src, n);
        p_ += n;
    }
    size_t Written() const { return static_cast<size_t>(p_ - start_); }
    unsigned char* Cursor() const { return p_; }

  private:
    unsigned char* p_;
    unsigned char* start_;
};

// Sequential reader over received bytes. Reads past the end yield zeros and mark the reader
// as overrun, so a short packet never reads outside its buffer.
class ByteReader {
  public:
    ByteReader(const void* buf, size_t len)
        : p_(static_cast<const unsigned char*>(buf)), end_(p_ + len) {}
    bool Has(size_t n) const { return static_cast<size_t>(end_ - p_) >= n; }
    size_t Remaining() const { return static_cast<size_t>(end_ - p_); }
    bool Overrun() const { return overrun_; }
    const unsigned char* Cursor() const { return p_; }
    uint8_t U8() { return Take(1) ? GetU8(p_ - 1) : 0; }
    uint16_t U16() { return Take(2) ? GetU16(p_ - 2) : 0; }
    uint32_t U32() { return Take(4) ? GetU32(p_ - 4) : 0; }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    uint64_t U64() { return Take(8) ? GetU64(p_ - 8) : 0; }
    bool Bytes(void* dst, size_t n) {
        if (!Take(n)) {
            std::memset(dst, 0, n);
            return false;
        }
        if (n) std::memcpy(dst, p_ - n, n);
        return true;
    }
    void Skip(size_t n) { Take(n); }

  private:
    bool Take(size_t n) {
        if (!Has(n)) {
            overrun_ = true;
            p_ = end_;
            return false;
        }
        p_ += n;
        return true;
    }
    const unsigned char* p_;
    const unsigned char* end_;
    bool overrun_ = false;
};

}  // namespace hxr

// Packet framing over TCP: "MLSC", a little-endian u32 length, then the packet. Kept free of I/O
// so that the receive parsing can be fed any byte stream.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t kLanHeaderSize = 8;
constexpr char kLanMarker[4] = {'M', 'L', 'S', 'C'};

// Writes the header for a packet of length bytes.
void EncodeLanHeader(uint32_t length, unsigned char out[kLanHeaderSize]);

// Finds the next header in a byte stream, one byte at a time. Bytes before the marker are
// skipped; a wrong byte is compared with the first letter again, so "MMLSC" still synchronises.
class LanHeaderScanner {
  public:
    // True once the marker and all four length bytes have been fed.
    bool Feed(unsigned char byte);
    void Reset() { *this = LanHeaderScanner{}; }

    // Some of the marker has been seen (a stream that ends here ended inside a header).
    bool Started() const { return matched_ > 0; }
    uint32_t Length() const { return length_; }

  private:
    unsigned matched_ = 0;  // 0..4 marker letters, 5..8 length bytes
    uint32_t length_ = 0;
};

// Assembles one packet into a buffer the caller owns. The caller asks where the next bytes go
// and how many it may read there without taking bytes of the following packet, reads at most
// that many, and commits what it read.
class LanPacketReader {
  public:
    enum class Status { NeedMore, Complete, TooLarge };

    LanPacketReader(char* buf, size_t size) : buf_(buf), size_(size) {}

    bool InHeader() const { return in_header_; }
    // Where to read into, and at most how many bytes (1 while in the header).
    char* Target();
    size_t Wanted() const;
    // Takes n bytes (n <= Wanted()) written at Target().
    Status Commit(size_t n);
    // Length of the packet once its header is complete.
    uint32_t Length() const { return scanner_.Length(); }

  private:
    char* buf_;
    size_t size_;
    LanHeaderScanner scanner_;
    bool in_header_ = true;
    char header_byte_ = 0;
    size_t got_ = 0;
};

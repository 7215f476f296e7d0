// The packet-size agreement of a connect, on both sides, as plain arithmetic.
//
// Every agreed size is clamped to the session buffer (size codes 8 ... 15 would announce 64 KiB
// and more), and a size that cannot even carry the connect's answer is refused rather than
// taken, since a session bound to it could never say anything.
#pragma once

#include <cstdint>

namespace hxr {

inline constexpr uint32_t kSessionBufferSize = 16384;
// Baud codes up to this one (115200 baud and below) limit a coded size to 2048 bytes.
inline constexpr uint8_t kSlowBaudCode = 5;
inline constexpr uint32_t kSlowLinkSize = 2048;
// A byte-count request is never granted more than this.
inline constexpr uint32_t kByteCountLimit = 2048;

struct SizeAgreement {
    bool ok = false;       // false: refuse the connection
    uint16_t version = 0;  // 0x200 (coded size) or 0x100 (byte count)
    uint16_t size = 0;     // the agreed largest packet
    uint16_t answer = 0;   // server: the size field of the answer
};

// Server: the request's size field and the year of its time stamp (a code there wins), the
// session's current largest packet (already lowered to the transport's), the transport's baud
// code, and the smallest size the session must be able to send.
SizeAgreement AgreeAsServer(uint16_t size_field, uint16_t year, uint32_t session_max,
                            uint8_t baud_code, uint32_t min_size);

// Client: the answer's size field, the size the request asked for, and the smallest size the
// session must be able to receive.
SizeAgreement AgreeAsClient(uint16_t answer_field, uint32_t asked, uint32_t min_size);

}  // namespace hxr

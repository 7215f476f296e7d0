// Packet-size negotiation: a size field is either a byte count or the code form 0xFFxy
// (x = the sender's baud code, y = size code, size 2^(y + 8) bytes).
#pragma once

#include <cstdint>

namespace hxr {

// True when the top four bits are all set, i.e. the field is a code and not a byte count.
constexpr bool IsSizeCode(uint16_t field) {
    return (field & 0xF000u) == 0xF000u;
}

// Size code of a byte count: the highest set bit among bits 9 ... 15 (256 and smaller give 0,
// 16384 gives 6, 32768 and more give 7).
uint8_t SizeCodeOf(uint32_t bytes);

// The whole field: 0xFF00 | baud code (4 bits) << 4 | size code.
uint16_t EncodeSizeCode(uint32_t bytes, uint8_t baud_code);

// Bytes a code field announces, 2^(code + 8) for code 0 ... 15; never overflows.
uint32_t SizeOfCode(uint16_t field);

// Baud code carried in bits 4 ... 7.
constexpr uint8_t BaudOfCode(uint16_t field) {
    return static_cast<uint8_t>((field >> 4) & 0x0Fu);
}

}  // namespace hxr

#include "linkengine/session/size_code.h"

namespace hxr {

uint8_t SizeCodeOf(uint32_t bytes) {
    if (bytes >= 0x8000u) return 7;
    for (int bit = 14; bit >= 9; --bit)
        if (bytes & (1u << bit)) return static_cast<uint8_t>(bit - 8);
    return 0;
}

uint16_t EncodeSizeCode(uint32_t bytes, uint8_t baud_code) {
    return static_cast<uint16_t>(0xFF00u | ((baud_code & 0x0Fu) << 4) | SizeCodeOf(bytes));
}

uint32_t SizeOfCode(uint16_t field) {
    return 1u << ((field & 0x0Fu) + 8);
}

}  // namespace hxr

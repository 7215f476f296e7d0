// Numbering of the serial link's data frames: 1 ... 15, with 15 followed by 1 (0 is never used).
#pragma once

#include <cstdint>

constexpr uint8_t NextLinkSequence(uint8_t n) {
    return n >= 15 ? 1 : static_cast<uint8_t>(n + 1);
}

// A data frame numbered n is taken only when it is the one after `current`.
constexpr bool IsNextLinkSequence(uint8_t current, uint8_t n) {
    return n >= 1 && n <= 15 && n == NextLinkSequence(current);
}

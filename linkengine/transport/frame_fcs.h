// The 16-bit frame check sequence of the serial frames (the FCS-16 of PPP's HDLC-like framing:
// generator x^16 + x^12 + x^5 + 1, bit-reversed 0x8408, start 0xFFFF, complement sent low byte
// first).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace fcs16 {

constexpr uint16_t kInit = 0xFFFF;
// What the running value shows after a good frame's bytes and its two check bytes.
constexpr uint16_t kGood = 0xF0B8;

uint16_t Update(uint16_t fcs, uint8_t byte);
uint16_t Update(uint16_t fcs, std::span<const uint8_t> bytes);
// The value that goes on the wire behind `bytes` (already complemented; send low byte first).
uint16_t Compute(std::span<const uint8_t> bytes);
// One entry of the 256-entry table (exposed so tests can check it against known values).
uint16_t TableEntry(uint8_t index);

}  // namespace fcs16

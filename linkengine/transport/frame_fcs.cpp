/*
 * Computes the 16-bit frame check from a table built at compile time; Update carries a running
 * value from call to call, while Compute seeds and complements it.
 */
#include "linkengine/transport/frame_fcs.h"

#include <array>

namespace fcs16 {
namespace {

constexpr std::array<uint16_t, 256> MakeTable() {
    std::array<uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned v = i;
        // Bits leave at the low end, so each 1 shifted out XORs in the reversed generator.
        for (int bit = 0; bit < 8; ++bit) v = (v & 1) ? (v >> 1) ^ 0x8408 : v >> 1;
        table[i] = static_cast<uint16_t>(v);
    }
    return table;
}

constexpr std::array<uint16_t, 256> kTable = MakeTable();
static_assert(kTable[1] == 4489, "FCS-16 table entry 1");
static_assert(kTable[255] == 0x0F78, "FCS-16 table entry 255");

}  // namespace

uint16_t Update(uint16_t fcs, uint8_t byte) {
    // From 0xFFFF, byte 0x00 picks entry 255: 0x00FF ^ 0x0F78 gives 0x0F87.
    return static_cast<uint16_t>((fcs >> 8) ^ kTable[(fcs ^ byte) & 0xFF]);
}

uint16_t Update(uint16_t fcs, std::span<const uint8_t> bytes) {
    for (uint8_t b : bytes) fcs = Update(fcs, b);
    return fcs;
}

uint16_t Compute(std::span<const uint8_t> bytes) {
    // Empty input yields 0, the complement of the untouched start value.
    return static_cast<uint16_t>(~Update(kInit, bytes));
}

uint16_t TableEntry(uint8_t index) {
    return kTable[index];
}

}  // namespace fcs16

/*
 * Parses a terminal's discovery packet one byte at a time and derives the reply and the outcome
 * from it. Feed walks through the stages, starts over when the kind, the value or the block check
 * fails, and returns true once the packet is whole. DiscoveryAnswer and DiscoveryResult then work
 * on that finished packet. Reset must come before the same reader can take another one.
 */
#include "linkengine/transport/sio_discovery.h"

#include "linkengine/transport/middle_layer.h"

namespace sio {
namespace {

bool IsCode(uint8_t b) {
    return b == kDiscoveryEnquiry || b == kDiscoveryAck || b == kDiscoveryRefusal;
}

bool IsKind(uint8_t b) {
    return b == kDiscoveryConnect || b == kDiscoveryOnly || b == kDiscoveryVersion;
}

// The check word is the complement of the 16-bit sum of the 41 words (little-endian).
bool BlockChecks(const std::array<uint8_t, kDiscoveryBlock>& block) {
    uint16_t sum = 0;
    for (size_t i = 0; i < kDiscoveryWords; ++i) {
        // The sum wraps at 16 bits: words adding up to 0x12345 leave 0x2345, so the check word
        // must be 0xDCBA.
        sum = static_cast<uint16_t>(sum + (block[2 * i] | (block[2 * i + 1] << 8)));
    }
    const uint16_t check =
        static_cast<uint16_t>(block[kDiscoveryBlock - 2] | (block[kDiscoveryBlock - 1] << 8));
    // The ~ works on a promoted int, so without the cast its upper bits would be set and no check
    // word could match.
    return check == static_cast<uint16_t>(~sum);
}

}  // namespace

void DiscoveryReader::Reset() {
    stage_ = Stage::kStart;
    packet_ = DiscoveryPacket{};
    have_ = 0;
}

void DiscoveryReader::Restart(uint8_t b) {
    Reset();
    // The byte that broke the packet may itself open the next one: after 0x10, 5, another 0x10
    // leads straight to the code stage.
    if (b == kDiscoveryStart) stage_ = Stage::kCode;
}

bool DiscoveryReader::Feed(uint8_t b) {
    switch (stage_) {
        case Stage::kStart:
            if (b == kDiscoveryStart) stage_ = Stage::kCode;
            return false;
        case Stage::kCode:
            if (IsCode(b)) {
                packet_.code = b;
                stage_ = Stage::kKind;
            }
            return false;  // a wrong code keeps looking for a code
        case Stage::kKind:
            if (!IsKind(b)) {
                Restart(b);
                return false;
            }
            packet_.kind = b;
            stage_ = Stage::kValue;
            have_ = 0;
            return false;
        case Stage::kValue:
            packet_.value[have_++] = b;
            if (have_ < packet_.value.size()) return false;
            // A byte XORed with its complement gives 0xFF, as 0x34 with 0xCB does.
            if ((packet_.value[0] ^ packet_.value[2]) != 0xFF ||
                (packet_.value[1] ^ packet_.value[3]) != 0xFF) {
                Reset();
                return false;
            }
            if (packet_.kind != kDiscoveryVersion) {
                stage_ = Stage::kDone;
                return true;
            }
            stage_ = Stage::kBlock;
            have_ = 0;
            return false;
        case Stage::kBlock:
            block_[have_++] = b;
            if (have_ < block_.size()) return false;
            if (!BlockChecks(block_)) {
                Reset();
                return false;
            }
            stage_ = Stage::kDone;
            return true;
        case Stage::kDone:
            return true;
    }
    return false;
}

std::array<uint8_t, 8> DiscoveryAnswer(const DiscoveryPacket& packet) {
    return {0x00,
            kDiscoveryStart,
            kDiscoveryAck,
            packet.kind,
            packet.value[0],
            packet.value[1],
            packet.value[2],
            packet.value[3]};
}

long DiscoveryResult(const DiscoveryPacket& packet) {
    const uint8_t code = packet.code == kDiscoveryEnquiry ? kDiscoveryAck : packet.code;
    if (code == kDiscoveryAck && packet.kind == kDiscoveryConnect) return 0;
    // Discovery-only is refused whatever its code; an acknowledged version packet falls through to
    // ML_TIMEOUT.
    if (code == kDiscoveryRefusal || packet.kind == kDiscoveryOnly) return ML_REFUSED;
    return ML_TIMEOUT;
}

}  // namespace sio

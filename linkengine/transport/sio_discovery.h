// The discovery packet a terminal sends before it calls: 0x10, a code, a kind, a 16-bit value
// with its complement, and for kind 69 a block of 41 words with a check word. The reader takes
// one byte at a time and never looks past its own buffer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace sio {

constexpr uint8_t kDiscoveryStart = 0x10;
constexpr uint8_t kDiscoveryEnquiry = 5;
constexpr uint8_t kDiscoveryAck = 6;
constexpr uint8_t kDiscoveryRefusal = 21;
constexpr uint8_t kDiscoveryConnect = 67;  // the terminal wants a connection
constexpr uint8_t kDiscoveryOnly = 68;     // the terminal only looks for PCs
constexpr uint8_t kDiscoveryVersion = 69;  // carries the version block
constexpr size_t kDiscoveryWords = 41;
constexpr size_t kDiscoveryBlock = (kDiscoveryWords + 1) * 2;  // the words and the check word
constexpr int kDiscoveryWaitMs = 119;

struct DiscoveryPacket {
    uint8_t code = 0;
    uint8_t kind = 0;
    std::array<uint8_t, 4> value{};  // the value and its complement, as received
};

class DiscoveryReader {
  public:
    // Takes one byte; true once a whole packet has been read (then packet() holds it, and
    // further bytes are ignored until Reset).
    bool Feed(uint8_t b);
    void Reset();
    bool done() const { return stage_ == Stage::kDone; }
    const DiscoveryPacket& packet() const { return packet_; }

  private:
    enum class Stage : uint8_t { kStart, kCode, kKind, kValue, kBlock, kDone };

    void Restart(uint8_t b);

    Stage stage_ = Stage::kStart;
    DiscoveryPacket packet_;
    size_t have_ = 0;
    std::array<uint8_t, kDiscoveryBlock> block_{};
};

// The answer to an enquiry: 0x00, 0x10, 6, the kind, the value and its complement.
std::array<uint8_t, 8> DiscoveryAnswer(const DiscoveryPacket& packet);

// What a packet means to the side about to wait for a call (after an enquiry was answered, its
// code counts as 6): 0 connect, ML_REFUSED refusal or discovery only, ML_TIMEOUT anything else.
long DiscoveryResult(const DiscoveryPacket& packet);

}  // namespace sio

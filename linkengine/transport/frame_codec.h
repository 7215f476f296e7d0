// Byte form of the serial link's frames: extra start flags, start flag, the stuffed link frame,
// the stuffed FCS-16 (low byte first) and the end flag. This file holds the I/O-free parts: the
// encoder, which writes into a sink, and the byte-at-a-time decoder, which writes into a buffer
// its caller owns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace frame {

constexpr uint8_t kXbof = 0xFF;  // extra start flag
constexpr uint8_t kBof = 0xC0;   // start flag
constexpr uint8_t kEof = 0xC1;   // end flag
constexpr uint8_t kEsc = 0x7D;   // escape
constexpr uint8_t kEscXor = 0x20;

// Longest received frame, counting its two check bytes.
constexpr size_t kMaxFrameBytes = 32772;
constexpr size_t kCheckBytes = 2;

// Error codes of a received frame.
enum FrameError : int {
    kFrameOk = 0,
    kFrameTooShort = -3,      // 3 bytes or fewer between the flags
    kFrameStartInside = -4,   // a start flag inside a frame
    kFrameDoubleEscape = -5,  // two escape bytes in a row
    kFrameEscapeAtEnd = -6,   // an escape byte right before the end flag
    kFrameTooLong = -11,      // longer than the buffer (at most kMaxFrameBytes)
    kFrameBadCheck = -13,     // check sequence wrong
};

constexpr bool NeedsStuffing(uint8_t b) {
    return b == kEsc || b == kBof || b == kEof;
}

// Where the encoder puts its bytes. PutStuffedByte escapes the three flag bytes.
class FrameSink {
  public:
    virtual ~FrameSink() = default;
    virtual void PutByte(uint8_t b) = 0;
    virtual void PutStuffedByte(uint8_t b) {
        if (NeedsStuffing(b)) {
            PutByte(kEsc);
            PutByte(static_cast<uint8_t>(b ^ kEscXor));
        } else {
            PutByte(b);
        }
    }
};

// Writes the wire form of one link frame, preceded by `extra_flags` bytes 0xFF.
void EncodeFrame(FrameSink& sink, std::span<const uint8_t> link_frame, int extra_flags);
std::vector<uint8_t> EncodeFrame(std::span<const uint8_t> link_frame, int extra_flags);

// What one byte fed to the decoder did.
enum class DecodeStatus : uint8_t {
    kNeedMore,   // nothing finished yet
    kFrameDone,  // a frame ended: `error` and `length` (with its check bytes) tell how
    kEndOfRead,  // an end flag outside a frame: the rest of the bytes of this read are dropped
};

struct DecodeEvent {
    DecodeStatus status = DecodeStatus::kNeedMore;
    int error = kFrameOk;
    size_t length = 0;
};

// Cuts a byte stream into frames, one byte at a time. The frame's unstuffed bytes (link frame and
// check bytes) go into the buffer set with SetBuffer; the decoder never writes past its end nor
// past kMaxFrameBytes. A frame that does not fit ends with kFrameTooLong.
class FrameDecoder {
  public:
    FrameDecoder() = default;
    explicit FrameDecoder(std::span<uint8_t> buffer) { SetBuffer(buffer); }

    // Where the next frame goes; only call between frames.
    void SetBuffer(std::span<uint8_t> buffer);
    DecodeEvent Feed(uint8_t b);
    // Forget a frame in progress.
    void Reset();

    bool InFrame() const { return state_ != State::kBetween; }
    size_t length() const { return length_; }

  private:
    enum class State : uint8_t {
        kBetween,  // outside a frame
        kStarted,  // start flag seen, no frame byte yet (further start flags are ignored)
        kInFrame,  // taking frame bytes
        kEscape,   // the escape byte came; the next byte is XOR 0x20
    };

    DecodeEvent End(int error);

    std::span<uint8_t> buffer_;
    size_t capacity_ = 0;
    size_t length_ = 0;
    uint16_t fcs_ = 0;
    State state_ = State::kBetween;
};

}  // namespace frame

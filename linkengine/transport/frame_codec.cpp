#include "linkengine/transport/frame_codec.h"

#include <algorithm>

#include "linkengine/transport/frame_fcs.h"

namespace frame {
namespace {

class VectorSink final : public FrameSink {
  public:
    explicit VectorSink(std::vector<uint8_t>& out) : out_(out) {}
    void PutByte(uint8_t b) override { out_.push_back(b); }

  private:
    std::vector<uint8_t>& out_;
};

}  // namespace

void EncodeFrame(FrameSink& sink, std::span<const uint8_t> link_frame, int extra_flags) {
    for (int i = 0; i < extra_flags; ++i) sink.PutByte(kXbof);
    sink.PutByte(kBof);
    for (uint8_t b : link_frame) sink.PutStuffedByte(b);
    const uint16_t fcs = fcs16::Compute(link_frame);
    sink.PutStuffedByte(static_cast<uint8_t>(fcs & 0xFF));
    sink.PutStuffedByte(static_cast<uint8_t>(fcs >> 8));
    sink.PutByte(kEof);
}

std::vector<uint8_t> EncodeFrame(std::span<const uint8_t> link_frame, int extra_flags) {
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(std::max(extra_flags, 0)) + 2 * link_frame.size() + 6);
    VectorSink sink(out);
    EncodeFrame(sink, link_frame, extra_flags);
    return out;
}

void FrameDecoder::SetBuffer(std::span<uint8_t> buffer) {
    buffer_ = buffer;
    capacity_ = std::min(buffer.size(), kMaxFrameBytes);
}

void FrameDecoder::Reset() {
    state_ = State::kBetween;
    length_ = 0;
}

DecodeEvent FrameDecoder::End(int error) {
    DecodeEvent ev{DecodeStatus::kFrameDone, error, length_};
    state_ = State::kBetween;
    return ev;
}

DecodeEvent FrameDecoder::Feed(uint8_t b) {
    if (state_ == State::kBetween) {
        if (b == kBof) {
            state_ = State::kStarted;
            length_ = 0;
            fcs_ = fcs16::kInit;
            return {};
        }
        if (b == kEof) return {DecodeStatus::kEndOfRead, kFrameOk, 0};
        return {};  // noise between frames, extra start flags included
    }

    const bool escaped = state_ == State::kEscape;
    if (b == kBof) {
        if (state_ == State::kStarted) return {};  // repeated start flags
        return End(kFrameStartInside);
    }
    if (b == kEsc) {
        if (escaped) return End(kFrameDoubleEscape);
        state_ = State::kEscape;
        return {};
    }
    if (b == kEof) {
        if (escaped) return End(kFrameEscapeAtEnd);
        if (length_ <= 3) return End(kFrameTooShort);
        return End(fcs_ == fcs16::kGood ? kFrameOk : kFrameBadCheck);
    }

    const uint8_t value = escaped ? static_cast<uint8_t>(b ^ kEscXor) : b;
    if (length_ >= capacity_) return End(kFrameTooLong);
    buffer_[length_++] = value;
    fcs_ = fcs16::Update(fcs_, value);
    state_ = State::kInFrame;
    return {};
}

}  // namespace frame

#include "linkengine/transport/frame_receiver.h"

#include <algorithm>

namespace frame {

FrameReceiver::FrameReceiver(std::span<uint8_t> buffer) : buffer_(buffer) {
    PointDecoder();
}

void FrameReceiver::PointDecoder() {
    const size_t offset = std::min(buffer_used_, buffer_.size());
    decoder_.SetBuffer(buffer_.subspan(offset, std::min(kMaxFrameBytes, buffer_.size() - offset)));
}

FrameReceiver::FeedResult FrameReceiver::Feed(std::span<const uint8_t> bytes) {
    FeedResult result;
    for (; result.consumed < bytes.size(); ++result.consumed) {
        if (full_) return result;
        const DecodeEvent ev = decoder_.Feed(bytes[result.consumed]);
        if (ev.status == DecodeStatus::kEndOfRead) {
            ++result.consumed;
            result.end_of_read = true;
            return result;
        }
        if (ev.status == DecodeStatus::kFrameDone) Queue(ev);
    }
    return result;
}

void FrameReceiver::Queue(const DecodeEvent& ev) {
    FrameEntry& entry = ring_[write_pos_];
    if (entry.in_use) {  // ring overflow: the queued frames are lost
        Clear();
        return;
    }
    const uint8_t* data = buffer_.data() + buffer_used_;
    entry = FrameEntry{true, ev.error, ev.length, data};
    write_pos_ = (write_pos_ + 1) % kRingEntries;
    ++pending_;
    ++in_use_;
    buffer_used_ += ev.length;
    ++buffer_frames_;
    // Every frame type except a data frame (I0) has bit 0x10 in its control byte; such a frame
    // wants an answer, so the turn stops taking frames after it.
    const bool control_frame = ev.length >= 2 && (data[1] & 0x10) != 0;
    if (buffer_frames_ >= kBufferFrames || control_frame) full_ = true;
    PointDecoder();
}

void FrameReceiver::BeginTurn() {
    if (full_ && in_use_ > 0) Clear();
}

int FrameReceiver::TakeNext() {
    if (pending_ == 0) return 0;
    const size_t index = read_pos_;
    read_pos_ = (read_pos_ + 1) % kRingEntries;
    --pending_;
    return static_cast<int>(index) + 1;
}

const FrameEntry* FrameReceiver::Entry(int index) const {
    if (index < 1 || index > static_cast<int>(kRingEntries)) return nullptr;
    return &ring_[static_cast<size_t>(index - 1)];
}

void FrameReceiver::Release(int index) {
    if (index < 1 || index > static_cast<int>(kRingEntries)) return;
    FrameEntry& entry = ring_[static_cast<size_t>(index - 1)];
    if (!entry.in_use) return;
    entry = FrameEntry{};
    --in_use_;
    // A frame in progress sits behind the queued ones; it keeps its place until it ends.
    if (in_use_ == 0 && !decoder_.InFrame()) {
        buffer_used_ = 0;
        buffer_frames_ = 0;
        full_ = false;
        PointDecoder();
    }
}

void FrameReceiver::Clear() {
    ring_.fill(FrameEntry{});
    write_pos_ = read_pos_ = 0;
    pending_ = in_use_ = 0;
    buffer_used_ = buffer_frames_ = 0;
    full_ = false;
    decoder_.Reset();
    PointDecoder();
}

}  // namespace frame

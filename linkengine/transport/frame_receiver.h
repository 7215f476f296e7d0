// The receiving side of the frame codec without any I/O: a buffer for three frames, packed one
// behind the other, and a ring of 14 frame descriptors, filled from the decoder and emptied in
// arrival order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "linkengine/transport/frame_codec.h"

namespace frame {

constexpr size_t kBufferFrames = 3;
constexpr size_t kReceiveBufferBytes = kBufferFrames * kMaxFrameBytes;
constexpr size_t kRingEntries = 14;

// One queued frame; `data` points into the receive buffer and stays valid until the entry is
// released. `length` counts the check bytes.
struct FrameEntry {
    bool in_use = false;
    int error = kFrameOk;
    size_t length = 0;
    const uint8_t* data = nullptr;
};

class FrameReceiver {
  public:
    // `buffer` must outlive the receiver. kReceiveBufferBytes holds three frames of the longest
    // kind; a smaller buffer only limits the frame length.
    explicit FrameReceiver(std::span<uint8_t> buffer);

    struct FeedResult {
        size_t consumed = 0;       // bytes taken from the input
        bool end_of_read = false;  // an end flag outside a frame: drop the rest of this read
    };
    // Runs the decoder over `bytes`. Stops early at the end-of-read mark, or when the buffer is
    // full; bytes not consumed must be fed again once the queued frames are released.
    FeedResult Feed(std::span<const uint8_t> bytes);

    // Start of a receive turn. A buffer that is full while frames are still queued cannot take
    // another frame, so everything queued is dropped to let reception go on.
    void BeginTurn();

    // Index (1 ... 14) of the next queued frame not yet handed out, or 0.
    int TakeNext();
    // The entry of an index from TakeNext, or null for an index out of range.
    const FrameEntry* Entry(int index) const;
    // Frees an entry; the buffer is reused from its start once every entry is free.
    void Release(int index);
    // Drops every queued frame and any frame in progress.
    void Clear();

    bool full() const { return full_; }
    size_t in_use() const { return in_use_; }
    size_t pending() const { return pending_; }
    bool InFrame() const { return decoder_.InFrame(); }

  private:
    void Queue(const DecodeEvent& ev);
    void PointDecoder();

    std::span<uint8_t> buffer_;
    FrameDecoder decoder_;
    std::array<FrameEntry, kRingEntries> ring_{};
    size_t write_pos_ = 0;      // next descriptor to fill
    size_t read_pos_ = 0;       // next descriptor to hand out
    size_t pending_ = 0;        // queued, not yet handed out
    size_t in_use_ = 0;         // queued, not yet released
    size_t buffer_used_ = 0;    // bytes of the buffer taken by queued frames
    size_t buffer_frames_ = 0;  // frames stored since the buffer was last reused
    bool full_ = false;
};

}  // namespace frame

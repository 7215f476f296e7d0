// The run-length code of the plain data blocks: one chunk type and the encoder that cuts a
// byte source into chunks.
//
// Chunk forms, by the first byte (tag):
//   0 ... 64  literal: the next `tag` bytes as they are (tag + 1 bytes on the wire)
//   65 ('A')  runs: 32 pairs (value, count 1 ... 127); a count of 0 ends the list early and the
//             unused pairs are zero (always 65 bytes on the wire)
//   128       the source could not be read; never sent
#pragma once

#include <array>
#include <cstdint>

#include "linkengine/session/data_iterator.h"
#include "linkengine/session/message.h"

class RunLengthData : public MTransable {
  public:
    static constexpr uint8_t kMaxLiteral = 64;
    static constexpr uint8_t kRunTag = 65;
    static constexpr uint8_t kUnreadableTag = 128;
    static constexpr int kMaxPairs = 32;
    static constexpr uint8_t kMaxRun = 127;
    static constexpr long kRunChunkSize = 65;
    static constexpr long kMaxChunkSize = 65;
    // The most bytes one chunk expands to (32 full runs).
    static constexpr long kMaxExpanded = kMaxPairs * kMaxRun;

    // Wire bytes of the chunk; 0 for the unreadable mark, which has no byte form.
    long GetSize() const override;
    // Writes the chunk; 0 when it does not fit or has no byte form.
    long Serialize(unsigned char* buf, long capacity) override;
    // Reads one chunk from pos. A chunk that is not whole before end, has an unknown tag or a
    // run count above 127 leaves the chunk invalid and returns pos.
    const unsigned char* Deserialize(const unsigned char* pos, const unsigned char* end) override;

    void SetLiteral(const unsigned char* bytes, uint8_t n);
    void BeginRuns();
    // Appends one (value, count) pair; the caller keeps to 32 pairs and counts 1 ... 127.
    void AddRun(uint8_t value, uint8_t count);
    void SetUnreadable() { tag_ = kUnreadableTag; }

    uint8_t Tag() const { return tag_; }
    bool IsValid() const { return valid_; }
    // Bytes the chunk expands to, or -1 when it is invalid.
    long ExpandedSize() const;
    // Writes the expanded bytes to out (capacity cap); the count written, or -1 when the chunk
    // is invalid or does not fit.
    long Expand(unsigned char* out, long cap) const;

  private:
    uint8_t tag_ = 0;
    uint8_t pairs_ = 0;  // pairs used by a run chunk
    bool valid_ = true;
    std::array<uint8_t, kMaxLiteral> body_{};
};

// Cuts a source into chunks. Keeps up to 4090 source bytes and refills when fewer than 127
// remain, so a run of 127 always sees its whole length.
class RunLengthEncoder {
  public:
    static constexpr long kBufferSize = 4090;
    static constexpr long kRefillBelow = 127;
    // Neighbour pairs looked at, and how many of them must differ for a literal of 64.
    static constexpr int kProbePairs = 63;
    static constexpr int kLiteralAbove = 30;

    // The sending side's encoder: one per session thread (one transfer at a time each).
    static RunLengthEncoder& Shared();

    // Forgets buffered bytes: call at the start of every transfer.
    void Reset();
    // Builds the next chunk. Returns the source bytes it stands for (at least 1), 0 when the
    // source is exhausted and no chunk was made, or -1 when the source failed (the chunk then
    // carries the unreadable mark).
    long Next(DataIterator& source, RunLengthData& chunk);
    bool Exhausted() const { return ended_ && pos_ == len_; }

  private:
    bool Refill(DataIterator& source);
    long Remaining() const { return len_ - pos_; }

    // One byte more than the data: the guard that stops every run at the end.
    std::array<unsigned char, kBufferSize + 1> buf_{};
    long len_ = 0;
    long pos_ = 0;
    bool ended_ = false;
};

// Expands a payload of chunks into sink. Fails (false) on an invalid or cut chunk, on a failed
// or short write, and as soon as more than `limit` bytes would be produced. `produced` holds
// the bytes written so far in every case.
bool ExpandRunLength(const unsigned char* payload, long length, DataIterator& sink, uint64_t limit,
                     uint64_t& produced);

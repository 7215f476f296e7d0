// The data-block messages of a data phase: run-length coded (code 3) and deflated (code 8).
//
// Byte form of both kinds: u16 type, u16 block number, u16 payload length L, u32 count, then
// L payload bytes. The sender's count is the source bytes consumed into the block; after
// decoding it is the bytes produced.
//
// A block fills itself from the attached source when it is serialised (straight into the
// caller's buffer) and empties itself into the attached sink when it is decoded (straight from
// the received packet, which must outlive the block). The run-length encoder and the two zlib
// streams are shared by all blocks of a session thread, so the objects themselves stay small.
#pragma once

#include <cstdint>

#include "linkengine/session/data_iterator.h"
#include "linkengine/session/message.h"
#include "linkengine/session/run_length.h"

constexpr uint16_t kTypeTransData = 3;
constexpr uint16_t kTypeTransDeflateData = 8;
constexpr long kBlockHeaderSize = 10;

class TransData : public CMessage {
  public:
    // Below this capacity a run-length block writes nothing: the header and the largest chunk
    // must fit.
    static constexpr long kMinCapacity = 75;

    TransData() : TransData(kTypeTransData) {}

    long GetSize() const override { return kBlockHeaderSize + length_; }
    long Serialize(unsigned char* buf, long capacity) override;
    // Reads the header and keeps a pointer to the payload inside the received packet; a
    // payload length beyond the bytes really there makes GetSize disagree and Decode fail.
    const unsigned char* Deserialize(const unsigned char* pos, const unsigned char* end) override;
    // "M[0x3] no=<block number> len=<payload length> cnt=<count>"
    void Dump(DebugLog& log) const override;

    // Slot order after CMessage: Clear, Prepare, HasMore, GetCount, Decode.
    // Clears the block, its number and the attached source or sink.
    virtual void Clear();
    // direction 0 = compressing, 1 = decompressing; starts the codec of this kind.
    virtual bool Prepare(int direction, uint16_t max_send_size);
    // True while the sender must send another block, given the bytes still to move.
    virtual bool HasMore(uint64_t remaining) const;
    // Source bytes this block stands for (after decoding: the bytes produced).
    virtual uint32_t GetCount() const { return count_; }
    // Writes the block's bytes into the attached sink; true on success. `limit` is what the
    // receiver still expects: producing more fails the block instead of overrunning it.
    virtual bool Decode(uint64_t limit);

    void Attach(DataIterator* it) { iter_ = it; }
    uint16_t GetBlockNumber() const { return seq_; }
    uint16_t GetPayloadLength() const { return length_; }
    const unsigned char* GetPayload() const { return payload_; }

    // The sending side's block object of each kind (code 8 → deflate, else run-length).
    static TransData& SenderBlock(uint16_t type);

  protected:
    explicit TransData(uint16_t type) : CMessage(type) {}
    // Writes the header in front of a payload of `length` bytes and advances the number.
    long Finish(unsigned char* buf, long length, uint32_t count);
    // True when the whole announced payload was received.
    bool PayloadComplete() const { return available_ == length_; }

    uint16_t length_ = 0;
    uint16_t available_ = 0;  // payload bytes really present in the received packet
    uint32_t count_ = 0;
    DataIterator* iter_ = nullptr;
    const unsigned char* payload_ = nullptr;
    int direction_ = 0;
    uint16_t max_send_size_ = 0;
    bool source_ended_ = false;
    RunLengthData chunk_;
};

class TransDeflateData : public TransData {
  public:
    // zlib wants more than six bytes of output space for a sync flush to complete.
    static constexpr long kMinCapacity = kBlockHeaderSize + 7;

    TransDeflateData() : TransData(kTypeTransDeflateData) {}

    long Serialize(unsigned char* buf, long capacity) override;
    bool Prepare(int direction, uint16_t max_send_size) override;
    bool HasMore(uint64_t remaining) const override;
    bool Decode(uint64_t limit) override;
};

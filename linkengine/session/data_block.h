// The data-block messages of a data phase: run-length coded (code 3) and deflated (code 8).
//
// Byte form of both kinds: u16 type, u16 block number, u16 payload length L, u32 count, then
// L payload bytes. The sender's count is the source bytes consumed into the block; after
// decoding it is the bytes produced.
#pragma once

#include <cstdint>

#include "linkengine/session/data_iterator.h"
#include "linkengine/session/message.h"

constexpr uint16_t kTypeTransData = 3;
constexpr uint16_t kTypeTransDeflateData = 8;
constexpr long kBlockHeaderSize = 10;

class TransData : public CMessage {
public:
    TransData() : TransData(kTypeTransData) {}

    long GetSize() const override { return kBlockHeaderSize + length_; }
    long Serialize(unsigned char* buf, long capacity) override;
    // Reads the header and keeps a pointer to the payload inside the received packet.
    const unsigned char* Deserialize(const unsigned char* pos, const unsigned char* end) override;
    void Dump(DebugLog& log) const override;

    // Slot order after CMessage: Clear, Prepare, HasMore, GetCount, Decode.
    virtual void Clear();
    // direction 0 = compressing, 1 = decompressing.
    virtual bool Prepare(int direction, uint16_t max_send_size);
    // True while the sender must send another block, given the bytes still to move.
    virtual bool HasMore(uint64_t remaining) const;
    virtual uint32_t GetCount() const { return count_; }
    // Writes the block's bytes into the attached sink; true on success.
    virtual bool Decode();

    void Attach(DataIterator* it) { iter_ = it; }
    uint16_t GetBlockNumber() const { return seq_; }
    uint16_t GetPayloadLength() const { return length_; }
    const unsigned char* GetPayload() const { return payload_; }

protected:
    explicit TransData(uint16_t type) : CMessage(type) {}

    uint16_t length_ = 0;
    uint32_t count_ = 0;
    DataIterator* iter_ = nullptr;
    const unsigned char* payload_ = nullptr;
    int direction_ = 0;
    uint16_t max_send_size_ = 0;
};

class TransDeflateData : public TransData {
public:
    TransDeflateData() : TransData(kTypeTransDeflateData) {}

    long Serialize(unsigned char* buf, long capacity) override;
    bool Prepare(int direction, uint16_t max_send_size) override;
    bool HasMore(uint64_t remaining) const override;
    bool Decode() override;
};

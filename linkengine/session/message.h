// The message family: everything the PC and a terminal say to each other above the link.
//
// Byte form of every message: the u16 type code first, then the fields of the class in the
// order its field list gives (message_fields.h), little-endian, without padding, length or
// checksum.
#pragma once

#include <cstdint>

#include "linkengine/session/records.h"

class CommTerm;
class CommClient;
class CommServer;
class DebugLog;

// The debug log of a session, or null without one (messages log through the session they
// are bound to).
DebugLog* LogOf(const CommTerm* term);

// Anything with a byte form. Slot order: destructor, GetSize, Serialize, Deserialize.
class MTransable {
  public:
    virtual ~MTransable() = default;
    // Bytes the byte form needs.
    virtual long GetSize() const = 0;
    // Writes the byte form into buf (capacity bytes); returns the bytes written, 0 when the
    // capacity is too small, or a negative HXCOMM_RESULT when the message cannot be built.
    virtual long Serialize(unsigned char* buf, long capacity) = 0;
    // Reads the fields from pos, never past end; returns the position after the last byte
    // read. Missing bytes read as zeros (the session then sees the size mismatch).
    virtual const unsigned char* Deserialize(const unsigned char* pos,
                                             const unsigned char* end) = 0;
};

class CMessage : public MTransable {
  public:
    explicit CMessage(uint16_t type = 0, uint16_t seq = 0) : type_(type), seq_(seq) {}

    long GetSize() const override { return 2; }
    long Serialize(unsigned char* buf, long capacity) override;
    const unsigned char* Deserialize(const unsigned char* pos, const unsigned char*) override {
        return pos;
    }
    // Binds the message to the session that sends or received it.
    virtual void SetTerm(CommTerm* term) { term_ = term; }
    // One-line description for the debug log: "M[0x<type>]" plus what the class adds.
    virtual void Dump(DebugLog& log) const;
    virtual bool IsRequest() const { return false; }

    uint16_t GetType() const { return type_; }
    uint16_t GetSeq() const { return seq_; }
    void SetSeq(uint16_t seq) { seq_ = seq; }
    CommTerm* GetTerm() const { return term_; }

  protected:
    // Writes "M[0x<type>]".
    void DumpHeader(DebugLog& log) const;

    uint16_t type_;
    uint16_t seq_;
    CommTerm* term_ = nullptr;
};

class CRequest : public CMessage {
  public:
    // Takes the next number of the process-wide sequence counter.
    explicit CRequest(uint16_t type);

    bool IsRequest() const override { return true; }
    // Client side: send through the client and wait for the answer.
    virtual HXCOMM_RESULT Request(CommClient& client, uint32_t timeout);
    // Server side: carry out the request that arrived and send the answer.
    virtual HXCOMM_RESULT Execute(CommServer& server);
    // Client side: judge the answer that arrived.
    virtual HXCOMM_RESULT OnResponse(CMessage* answer);
    // Event code of the completion message an agent posts for this request: the level of its
    // row in the message table, HXCOMM_EV_REQUEST (6) for a code without one.
    virtual int GetLevel() const;

    // The process-wide 16-bit counter (wraps at 65536).
    static uint16_t NextSequence();
    static void SetNextSequence(uint16_t next);

  protected:
    // The common answer check: code `expected` must have come; otherwise logs
    // "illegal seq(expected, got)" and gives HXCOMM_OTHER.
    bool ExpectAnswer(const CMessage* answer, uint16_t expected) const;
};

// The common answer, user messages and data, parameter images and the server stop.
#pragma once

#include <cstddef>
#include <cstdint>

#include "linkengine/session/message.h"
#include "linkengine/session/message_codes.h"

// Code 1: seq, i32 result. The plain answer to most requests; copies the request's number.
class ResCommon : public CMessage {
  public:
    ResCommon() : CMessage(kTypeResCommon) {}
    ResCommon(const CRequest& req, HXCOMM_RESULT result)
        : CMessage(kTypeResCommon, req.GetSeq()), result_(result) {}

    long GetSize() const override { return 8; }
    long Serialize(unsigned char* buf, long capacity) override;
    const unsigned char* Deserialize(const unsigned char* pos, const unsigned char* end) override;
    void Dump(DebugLog& log) const override;  // "ret=" and the result

    HXCOMM_RESULT GetResult() const { return result_; }
    void SetResult(HXCOMM_RESULT r) { result_ = r; }

  private:
    HXCOMM_RESULT result_ = HXCOMM_OK;
};

// Code 4: seq, three u32 values for the user plug-in's message callback.
class ReqSendMessage : public CRequest {
  public:
    ReqSendMessage() : CRequest(kTypeReqSendMessage) {}
    ReqSendMessage(uint32_t a, uint32_t b, uint32_t c)
        : CRequest(kTypeReqSendMessage), a_(a), b_(b), c_(c) {}

    long GetSize() const override { return 16; }
    long Serialize(unsigned char* buf, long capacity) override;
    const unsigned char* Deserialize(const unsigned char* pos, const unsigned char* end) override;

    // Answers the user plug-in's message callback (0 without a plug-in).
    HXCOMM_RESULT Execute(CommServer& server) override;

    uint32_t GetA() const { return a_; }
    uint32_t GetB() const { return b_; }
    uint32_t GetC() const { return c_; }
    void SetValues(uint32_t a, uint32_t b, uint32_t c) { a_ = a, b_ = b, c_ = c; }

  private:
    uint32_t a_ = 0, b_ = 0, c_ = 0;
};

constexpr size_t kSendDataSize = 1024;

// Code 6: seq, u32 id, 1024 data bytes for the user plug-in's data callback.
class ReqSendData : public CRequest {
  public:
    ReqSendData() : CRequest(kTypeReqSendData) {}

    long GetSize() const override { return 8 + static_cast<long>(kSendDataSize); }
    long Serialize(unsigned char* buf, long capacity) override;
    const unsigned char* Deserialize(const unsigned char* pos, const unsigned char* end) override;
    // Expects ResSendData: keeps its result and copies its 1024 bytes back; HXCOMM_OK.
    HXCOMM_RESULT OnResponse(CMessage* answer) override;
    // Runs the plug-in's data callback on the bytes and answers them as it left them.
    HXCOMM_RESULT Execute(CommServer& server) override;

    uint32_t GetId() const { return id_; }
    void SetId(uint32_t id) { id_ = id; }
    unsigned char* Data() { return data_; }
    const unsigned char* Data() const { return data_; }
    // Copies up to 1024 bytes; the rest of the area is zeroed.
    void SetData(const void* src, size_t len);
    // The answer's result, after OnResponse.
    HXCOMM_RESULT GetResult() const { return result_; }

  private:
    uint32_t id_ = 0;
    unsigned char data_[kSendDataSize] = {};
    HXCOMM_RESULT result_ = HXCOMM_OK;  // not on the wire
};

// Code 7: seq, i32 result, 1024 data bytes; copies the request's number and bytes.
class ResSendData : public CMessage {
  public:
    ResSendData() : CMessage(kTypeResSendData) {}
    ResSendData(const ReqSendData& req, HXCOMM_RESULT result);

    long GetSize() const override { return 8 + static_cast<long>(kSendDataSize); }
    long Serialize(unsigned char* buf, long capacity) override;
    const unsigned char* Deserialize(const unsigned char* pos, const unsigned char* end) override;
    void Dump(DebugLog& log) const override;  // "ret=" and the result

    HXCOMM_RESULT GetResult() const { return result_; }
    void SetResult(HXCOMM_RESULT r) { result_ = r; }
    unsigned char* Data() { return data_; }
    const unsigned char* Data() const { return data_; }
    void SetData(const void* src, size_t len);

  private:
    HXCOMM_RESULT result_ = HXCOMM_OK;
    unsigned char data_[kSendDataSize] = {};
};

constexpr size_t kParamDataSize = 256;

// Code 176: seq, u16 length (at most 256), that many bytes of a parameter image.
//
// A received length above 256 is refused rather than cut: nothing past the length field is
// read, the data stays empty, IsValid() turns false and GetSize() answers kRefusedSize, larger
// than any packet, so the session reports the mismatch ("Recv Short!!") and never runs it.
class ReqPutParam : public CRequest {
  public:
    static constexpr long kRefusedSize = 0x7FFFFFFF;

    ReqPutParam() : CRequest(kTypeReqPutParam) {}

    long GetSize() const override;
    // A refused message has no byte form: 0.
    long Serialize(unsigned char* buf, long capacity) override;
    const unsigned char* Deserialize(const unsigned char* pos, const unsigned char* end) override;
    // Client: sends without waiting and starts the job that waits for the terminal's result.
    HXCOMM_RESULT Request(CommClient& client, uint32_t timeout) override;
    // Server: refused at receive level bit 0, else accepted and the image saved by a job.
    HXCOMM_RESULT Execute(CommServer& server) override;

    bool IsValid() const { return announced_ <= kParamDataSize; }
    // Bytes of data held (0 for a refused message).
    uint16_t GetLength() const { return IsValid() ? announced_ : 0; }
    // The length field as received.
    uint16_t GetAnnouncedLength() const { return announced_; }
    const unsigned char* Data() const { return data_; }
    // Copies the image; false (and nothing kept) when it exceeds 256 bytes.
    bool SetData(const void* src, size_t len);

  private:
    uint16_t announced_ = 0;
    unsigned char data_[kParamDataSize] = {};
};

// Code 208: seq, i32 result the server ends with.
class ReqStopServer : public CRequest {
  public:
    ReqStopServer() : CRequest(kTypeReqStopServer) {}
    explicit ReqStopServer(HXCOMM_RESULT result) : CRequest(kTypeReqStopServer), result_(result) {}

    long GetSize() const override { return 8; }
    long Serialize(unsigned char* buf, long capacity) override;
    const unsigned char* Deserialize(const unsigned char* pos, const unsigned char* end) override;
    // Sends without waiting; the send's result.
    HXCOMM_RESULT Request(CommClient& client, uint32_t timeout) override;
    // Ends the serving with the carried result.
    HXCOMM_RESULT Execute(CommServer& server) override;

    HXCOMM_RESULT GetResult() const { return result_; }
    void SetResult(HXCOMM_RESULT r) { result_ = r; }

  private:
    HXCOMM_RESULT result_ = HXCOMM_OK;
};

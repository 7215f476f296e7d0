// The common answer, user messages and data, parameter images and the server stop.
#pragma once

#include <cstddef>
#include <cstdint>

#include "linkengine/session/message.h"
#include "linkengine/session/message_codes.h"
#include "linkengine/session/message_fields.h"

// Code 1: seq, i32 result. The plain answer to most requests; copies the request's number.
class ResCommon : public PlainMessage<ResCommon, CMessage> {
  public:
    ResCommon() : PlainMessage(kTypeResCommon) {}
    ResCommon(const CRequest& req, HXCOMM_RESULT result)
        : PlainMessage(kTypeResCommon, req.GetSeq()), result_(result) {}

    void Dump(DebugLog& log) const override;  // "ret=" and the result

    HXCOMM_RESULT GetResult() const { return result_; }
    void SetResult(HXCOMM_RESULT r) { result_ = r; }

  private:
    friend PlainMessage;
    static constexpr auto Fields() { return std::tuple(&ResCommon::seq_, &ResCommon::result_); }

    HXCOMM_RESULT result_ = HXCOMM_OK;
};

// Code 4: seq, three u32 values for the user plug-in's message callback.
class ReqSendMessage : public PlainMessage<ReqSendMessage, CRequest> {
  public:
    ReqSendMessage() : PlainMessage(kTypeReqSendMessage) {}
    ReqSendMessage(uint32_t a, uint32_t b, uint32_t c)
        : PlainMessage(kTypeReqSendMessage), a_(a), b_(b), c_(c) {}

    // Answers the user plug-in's message callback (0 without a plug-in).
    HXCOMM_RESULT Execute(CommServer& server) override;

    uint32_t GetA() const { return a_; }
    uint32_t GetB() const { return b_; }
    uint32_t GetC() const { return c_; }
    void SetValues(uint32_t a, uint32_t b, uint32_t c) { a_ = a, b_ = b, c_ = c; }

  private:
    friend PlainMessage;
    static constexpr auto Fields() {
        return std::tuple(&ReqSendMessage::seq_, &ReqSendMessage::a_, &ReqSendMessage::b_,
                          &ReqSendMessage::c_);
    }

    uint32_t a_ = 0, b_ = 0, c_ = 0;
};

constexpr size_t kSendDataSize = 1024;

// Code 6: seq, u32 id, 1024 data bytes for the user plug-in's data callback.
class ReqSendData : public PlainMessage<ReqSendData, CRequest> {
  public:
    ReqSendData() : PlainMessage(kTypeReqSendData) {}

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
    friend PlainMessage;
    static constexpr auto Fields() {
        return std::tuple(&ReqSendData::seq_, &ReqSendData::id_, &ReqSendData::data_);
    }

    uint32_t id_ = 0;
    unsigned char data_[kSendDataSize] = {};
    HXCOMM_RESULT result_ = HXCOMM_OK;  // not on the wire
};

// Code 7: seq, i32 result, 1024 data bytes; copies the request's number and bytes.
class ResSendData : public PlainMessage<ResSendData, CMessage> {
  public:
    ResSendData() : PlainMessage(kTypeResSendData) {}
    ResSendData(const ReqSendData& req, HXCOMM_RESULT result);

    void Dump(DebugLog& log) const override;  // "ret=" and the result

    HXCOMM_RESULT GetResult() const { return result_; }
    void SetResult(HXCOMM_RESULT r) { result_ = r; }
    unsigned char* Data() { return data_; }
    const unsigned char* Data() const { return data_; }
    void SetData(const void* src, size_t len);

  private:
    friend PlainMessage;
    static constexpr auto Fields() {
        return std::tuple(&ResSendData::seq_, &ResSendData::result_, &ResSendData::data_);
    }

    HXCOMM_RESULT result_ = HXCOMM_OK;
    unsigned char data_[kSendDataSize] = {};
};

constexpr size_t kParamDataSize = 256;

// Code 176: seq, u16 length (at most 256), that many bytes of a parameter image.
//
// A received length above 256 is refused rather than cut: nothing past the length field is
// read, the data stays empty, IsValid() turns false and GetSize() answers kRefusedSize, larger
// than any packet, so the session reports the mismatch ("Recv Short!!") and never runs it. A
// refused message has no byte form: Serialize writes nothing and gives 0.
class ReqPutParam : public PlainMessage<ReqPutParam, CRequest> {
  public:
    static constexpr long kRefusedSize = hxr::kNoByteForm;

    ReqPutParam() : PlainMessage(kTypeReqPutParam) {}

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
    friend PlainMessage;
    static constexpr auto Fields() {
        return std::tuple(&ReqPutParam::seq_,
                          hxr::Counted{&ReqPutParam::announced_, &ReqPutParam::data_});
    }

    uint16_t announced_ = 0;
    unsigned char data_[kParamDataSize] = {};
};

// Code 208: seq, i32 result the server ends with.
class ReqStopServer : public PlainMessage<ReqStopServer, CRequest> {
  public:
    ReqStopServer() : PlainMessage(kTypeReqStopServer) {}
    explicit ReqStopServer(HXCOMM_RESULT result)
        : PlainMessage(kTypeReqStopServer), result_(result) {}

    // Sends without waiting; the send's result.
    HXCOMM_RESULT Request(CommClient& client, uint32_t timeout) override;
    // Ends the serving with the carried result.
    HXCOMM_RESULT Execute(CommServer& server) override;

    HXCOMM_RESULT GetResult() const { return result_; }
    void SetResult(HXCOMM_RESULT r) { result_ = r; }

  private:
    friend PlainMessage;
    static constexpr auto Fields() {
        return std::tuple(&ReqStopServer::seq_, &ReqStopServer::result_);
    }

    HXCOMM_RESULT result_ = HXCOMM_OK;
};

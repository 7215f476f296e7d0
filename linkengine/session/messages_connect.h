// Connecting, finding and disconnecting.
#pragma once

#include <cstdint>

#include "linkengine/session/day_time_info.h"
#include "linkengine/session/message.h"
#include "linkengine/session/message_codes.h"
#include "linkengine/session/message_fields.h"
#include "linkengine/session/mstring.h"

// What both sides of a connect state after their first field: the packet size (a byte count
// or a size code), the time and the name.
class ConnectTerms {
  public:
    uint16_t GetPacketSize() const { return packet_size_; }
    void SetPacketSize(uint16_t s) { packet_size_ = s; }
    DayTimeInfo& Time() { return time_; }
    const DayTimeInfo& Time() const { return time_; }
    const char* GetName() const { return name_.Text(); }
    void SetName(const char* name) { name_.Set(name); }

  protected:
    uint16_t packet_size_ = 0;
    DayTimeInfo time_;
    MString name_;
};

// Code 32: u16 protocol version, u16 packet size (byte count or size code), time, name.
// No sequence number on the wire.
class ReqConnect : public PlainMessage<ReqConnect, CRequest>, public ConnectTerms {
  public:
    ReqConnect() : ReqConnect(kTypeReqConnect) {}

    // Client: connects the transport, asks for the session's largest packet (in code form when
    // the version asked is 0x200, sent as 0x100), and lowers the session to what was agreed; a
    // failed connect disconnects the transport again.
    HXCOMM_RESULT Request(CommClient& client, uint32_t timeout) override;
    // Server: agrees the packet size and version, takes the terminal's name and answers.
    HXCOMM_RESULT Execute(CommServer& server) override;
    // Expects ResConnect: a refusal, or a size that cannot be used, gives HXCOMM_REFUSED.
    HXCOMM_RESULT OnResponse(CMessage* answer) override;

    uint16_t GetVersion() const { return version_; }
    void SetVersion(uint16_t v) { version_ = v; }

  protected:
    explicit ReqConnect(uint16_t type) : PlainMessage(type) {}

  private:
    friend PlainMessage;
    static constexpr auto Fields() {
        return std::tuple(&ReqConnect::version_, &ReqConnect::packet_size_, &ReqConnect::time_,
                          &ReqConnect::name_);
    }

    uint16_t version_ = 0;
    // Client side only, not on the wire: what was asked and what the answer agreed.
    uint16_t asked_size_ = 0;
    uint16_t agreed_size_ = 0;
    uint16_t agreed_version_ = 0;
};

// Code 16: a connect that only wants the terminal to be found; same byte form.
class ReqDiscovery : public ReqConnect {
  public:
    ReqDiscovery() : ReqConnect(kTypeReqDiscovery) {}
    // Answers like a connect, then ends the serving with HXCOMM_REFUSED.
    HXCOMM_RESULT Execute(CommServer& server) override;
};

// Code 33: u16 result (0 accepted, 3 version not supported), u16 packet size, time, name.
class ResConnect : public PlainMessage<ResConnect, CMessage>, public ConnectTerms {
  public:
    static constexpr uint16_t kAccepted = 0;
    static constexpr uint16_t kVersionNotSupported = 3;

    ResConnect() : PlainMessage(kTypeResConnect) {}

    uint16_t GetResult() const { return result_; }
    void SetResult(uint16_t r) { result_ = r; }

  private:
    friend PlainMessage;
    static constexpr auto Fields() {
        return std::tuple(&ResConnect::result_, &ResConnect::packet_size_, &ResConnect::time_,
                          &ResConnect::name_);
    }

    uint16_t result_ = kAccepted;
};

// Code 48: no fields; not answered.
class ReqDisconnect : public CRequest {
  public:
    ReqDisconnect() : CRequest(kTypeReqDisconnect) {}
    // Sends without waiting (once more if the terminal was talking), then disconnects.
    HXCOMM_RESULT Request(CommClient& client, uint32_t timeout) override;
    // Ends the serving with HXCOMM_OK.
    HXCOMM_RESULT Execute(CommServer& server) override;
};

// Code 50: no fields; answered by ResDisconnect.
class ConDisconnect : public CRequest {
  public:
    ConDisconnect() : CRequest(kTypeConDisconnect) {}
    // Expects ResDisconnect: status 1 gives HXCOMM_OK, any other HXCOMM_REFUSED.
    HXCOMM_RESULT OnResponse(CMessage* answer) override;
    // Answers ResDisconnect with status 1.
    HXCOMM_RESULT Execute(CommServer& server) override;
};

// Code 51: u16 status (1 = done).
class ResDisconnect : public PlainMessage<ResDisconnect, CMessage> {
  public:
    static constexpr uint16_t kDone = 1;

    ResDisconnect() : PlainMessage(kTypeResDisconnect) {}
    explicit ResDisconnect(uint16_t status) : PlainMessage(kTypeResDisconnect), status_(status) {}

    uint16_t GetStatus() const { return status_; }
    void SetStatus(uint16_t s) { status_ = s; }

  private:
    friend PlainMessage;
    static constexpr auto Fields() { return std::tuple(&ResDisconnect::status_); }

    uint16_t status_ = 0;
};

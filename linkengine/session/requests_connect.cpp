// What the connect, discovery and disconnect requests do on the client and on the server.
#include <cstring>
#include <string>

#include "linkengine/session/comm_client.h"
#include "linkengine/session/comm_server.h"
#include "linkengine/session/messages_connect.h"
#include "linkengine/session/size_code.h"
#include "linkengine/session/size_negotiation.h"

namespace {

constexpr size_t kMaxNameChars = 64;

// The terminal's name for the session: at most 64 wire characters, in local text, never cut
// inside a UTF-8 sequence when the conversion makes it longer than the session keeps.
void TakeName(CommTerm& term, const char* wire) {
    const std::string name = wire ? std::string(wire, strnlen(wire, kMaxNameChars)) : std::string();
    std::string local = term.ToLocalText(name.c_str());
    if (local.size() > kMaxNameChars) {
        size_t end = kMaxNameChars;
        while (end > 0 && (static_cast<unsigned char>(local[end]) & 0xC0) == 0x80) --end;
        local.resize(end);
    }
    term.SetHTName(local.c_str());
}

}  // namespace

HXCOMM_RESULT ReqConnect::Request(CommClient& client, uint32_t timeout) {
    HXCOMM_RESULT r = client.Connect(timeout);
    if (r != HXCOMM_OK) return r;

    asked_size_ = client.GetMaxSendSize();
    packet_size_ = asked_size_;
    client.SetTimeInfo(&time_);
    name_.Set(client.OwnName());  // empty for the PC
    if (version_ == CommTerm::kVersion512) {
        packet_size_ =
            hxr::EncodeSizeCode(asked_size_, static_cast<uint8_t>(client.GetExpectedBaudRate()));
        version_ = CommTerm::kVersion256;
    }

    r = client.SendAndWait(this, timeout);
    if (r != HXCOMM_OK) {
        client.Disconnect(timeout);
    } else {
        client.SetMaxSendSize(agreed_size_);
        client.SetProtocolVersion(agreed_version_);
    }
    TakeName(client, name_.Text());
    client.NotifyConnected();
    return r;
}

HXCOMM_RESULT ReqConnect::OnResponse(CMessage* answer) {
    if (!ExpectAnswer(answer, kTypeResConnect)) return HXCOMM_OTHER;
    const auto* res = dynamic_cast<const ResConnect*>(answer);
    if (!res) return HXCOMM_OTHER;
    name_.Set(res->GetName());
    if (res->GetResult() != ResConnect::kAccepted) return HXCOMM_REFUSED;
    // The answer itself had to fit; a smaller size leaves nothing the session could receive.
    const hxr::SizeAgreement a = hxr::AgreeAsClient(res->GetPacketSize(), asked_size_,
                                                    static_cast<uint32_t>(res->GetSize()));
    if (!a.ok) return HXCOMM_REFUSED;
    agreed_size_ = a.size;
    agreed_version_ = a.version;
    return HXCOMM_OK;
}

HXCOMM_RESULT ReqConnect::Execute(CommServer& server) {
    ResConnect res;
    res.SetName(server.OwnName());  // empty for the PC
    server.SetMaxSendSizeFromML();
    const hxr::SizeAgreement a = hxr::AgreeAsServer(
        packet_size_, time_.year, server.GetMaxSendSize(),
        static_cast<uint8_t>(server.GetExpectedBaudRate()), static_cast<uint32_t>(res.GetSize()));
    if (!a.ok) {
        // A size the session could not even answer in: refused, the session stays as it was.
        res.SetResult(ResConnect::kVersionNotSupported);
        res.SetPacketSize(0);
        server.SetTimeInfo(&res.Time());
        HXCOMM_RESULT sent = server.SendMess(&res);
        server.Stop(HXCOMM_REFUSED);
        return sent;
    }
    server.SetMaxSendSize(a.size);
    server.SetProtocolVersion(a.version);
    TakeName(server, name_.Text());
    res.SetPacketSize(a.answer);
    server.SetTimeInfo(&res.Time());
    res.SetResult(ResConnect::kAccepted);
    return server.SendMess(&res);
}

HXCOMM_RESULT ReqDiscovery::Execute(CommServer& server) {
    HXCOMM_RESULT r = ReqConnect::Execute(server);
    // The terminal only wanted to be found.
    server.NotifyDiscovery();
    return r;
}

HXCOMM_RESULT ReqDisconnect::Request(CommClient& client, uint32_t timeout) {
    HXCOMM_RESULT sent = client.SendMess(this, timeout);
    if (sent == HXCOMM_REFUSED) sent = client.SendMess(this, timeout);  // the terminal was talking
    HXCOMM_RESULT closed = client.Disconnect(timeout);
    return sent != HXCOMM_OK ? sent : closed;
}

HXCOMM_RESULT ReqDisconnect::Execute(CommServer& server) {
    server.Stop(HXCOMM_OK);
    return HXCOMM_OK;
}

HXCOMM_RESULT ConDisconnect::Execute(CommServer& server) {
    ResDisconnect res(ResDisconnect::kDone);
    return server.SendMess(&res);
}

// What the user-defined requests, the parameter put and the server stop do on both sides.
#include "linkengine/session/comm_client.h"
#include "linkengine/session/comm_server.h"
#include "linkengine/session/messages_common.h"

HXCOMM_RESULT ReqSendMessage::Execute(CommServer& server) {
    const auto result = static_cast<HXCOMM_RESULT>(server.ProcMessage(a_, b_, c_));
    ResCommon res(*this, result);
    return server.SendMess(&res);
}

HXCOMM_RESULT ReqSendData::Execute(CommServer& server) {
    const auto result = static_cast<HXCOMM_RESULT>(
        server.ProcData(id_, data_, static_cast<uint32_t>(kSendDataSize)));
    ResSendData res(*this, result);  // the bytes as the callback left them
    return server.SendMess(&res);
}

HXCOMM_RESULT ReqPutParam::Request(CommClient& client, uint32_t timeout) {
    HXCOMM_RESULT r = client.SendMess(this, timeout);
    if (r != HXCOMM_OK) return r;
    client.StartDriveFormatRecv();
    return HXCOMM_WOULDBLOCK;
}

HXCOMM_RESULT ReqPutParam::Execute(CommServer& server) {
    if (server.GetRecvLevel() & 1) {
        ResCommon refused(*this, HXCOMM_REFUSED);
        return server.SendMess(&refused);
    }
    ResCommon accepted(*this, HXCOMM_WOULDBLOCK);
    HXCOMM_RESULT r = server.SendMess(&accepted);
    if (r == HXCOMM_OK) server.StartDriveFormat(reinterpret_cast<const char*>(data_), GetLength());
    return r;
}

HXCOMM_RESULT ReqStopServer::Request(CommClient& client, uint32_t timeout) {
    return client.SendMess(this, timeout);
}

HXCOMM_RESULT ReqStopServer::Execute(CommServer& server) {
    server.Stop(result_);
    return HXCOMM_OK;
}

#include "linkengine/session/comm_client.h"

#include <chrono>
#include <thread>

#include "linkengine/session/message_factory.h"
#include "linkengine/transport/middle_layer.h"

CommClient::CommClient(MiddleLayer* ml, const char* log_path) : CommTerm(ml, log_path) {}

CommClient::CommClient() = default;

void CommClient::SetML(MiddleLayer* ml, const char* log_path) {
    CommTerm::SetML(ml, log_path);
    connected_ = 0;
    find_count_ = nullptr;
    find_free_ = nullptr;
    find_entries_ = nullptr;
}

HXCOMM_RESULT CommClient::Connect(uint32_t timeout) {
    if (IsCanceled()) return HXCOMM_CANCELED;
    log_.Output("\nConnect..");
    HXCOMM_RESULT r =
        ml_ ? ChangeResultCode(ml_->Connect(static_cast<long>(timeout))) : HXCOMM_NOTINITIALISED;
    if (r == HXCOMM_OK) {
        // The transport's largest packet, never above the session's buffer.
        max_send_size_ = ml_->GetMaxSendSize();
        if (max_send_size_ == 0 || max_send_size_ > kBufferSize) max_send_size_ = kBufferSize;
    }
    log_.OutputResult(r);
    return r;
}

HXCOMM_RESULT CommClient::Disconnect(uint32_t timeout) {
    log_.Output("\nDisconnect..");
    HXCOMM_RESULT r =
        ml_ ? ChangeResultCode(ml_->Disconnect(static_cast<long>(timeout))) : HXCOMM_NOTINITIALISED;
    log_.OutputResult(r);
    connected_ = 0;
    log_.Close();
    return r;
}

bool CommClient::IsConnect() const {
    return connected_ && ml_ && ml_->IsConnect();
}

void CommClient::DiscardWaiting(long timeout) {
    while (ml_ && ml_->HasRecvData()) {
        if (ml_->Recv(reinterpret_cast<char*>(MessageBuffer()), kBufferSize, timeout) < 0) break;
    }
}

HXCOMM_RESULT CommClient::SendAndWait(CRequest* request, uint32_t timeout) {
    timeout_ = timeout;
    DiscardWaiting(1);
    HXCOMM_RESULT r = SendMess(request);
    if (r == HXCOMM_NETDOWN) {
        Disconnect(timeout);
        return HXCOMM_NETDOWN;
    }
    if (r != HXCOMM_OK) return r;
    r = WaitResponse(request, timeout);
    if (r == HXCOMM_NETDOWN) Disconnect(timeout);
    return r;
}

HXCOMM_RESULT CommClient::WaitResponse(CRequest* request, uint32_t timeout) {
    timeout_ = timeout;
    CMessage* answer = nullptr;
    HXCOMM_RESULT r = WaitMess(&answer);
    if (r != HXCOMM_OK) return r;
    r = request->OnResponse(answer);
    MessageFactory::ReleaseMessage(answer);
    return r;
}

void CommClient::ResetSequence() {
    timeout_ = 2;
    for (;;) {
        CMessage* m = nullptr;
        if (WaitMess(&m) != HXCOMM_OK) return;
        bool done = m->GetType() == 51;
        MessageFactory::ReleaseMessage(m);
        if (done) return;
    }
}

void CommClient::DropLateAnswer() {
    // A terminal that is streaming data would keep the link busy for good, so the drop ends
    // after a second whatever still comes.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    while (ml_ && std::chrono::steady_clock::now() < until && ml_->HasRecvData()) {
        if (ml_->Recv(reinterpret_cast<char*>(MessageBuffer()), kBufferSize, 1) < 0) break;
    }
}

void CommClient::DeleteRecvData() {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    while (ml_ && ml_->HasRecvData()) {
        if (ml_->Recv(reinterpret_cast<char*>(MessageBuffer()), kBufferSize, 1) < 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

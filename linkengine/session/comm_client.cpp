#include "linkengine/session/comm_client.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "linkengine/session/message_handle.h"
#include "linkengine/session/wait_deadline.h"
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

bool CommClient::DiscardWaiting(const WaitDeadline& until) {
    bool any = false;
    while (ml_ && !until.Passed() && ml_->HasRecvData()) {
        any = true;
        if (ml_->Recv(reinterpret_cast<char*>(MessageBuffer()), kBufferSize, kDrainSeconds) < 0) {
            break;
        }
    }
    return any;
}

HXCOMM_RESULT CommClient::SendAndWait(CRequest* request, uint32_t timeout) {
    // One time-out for the whole exchange: a peer that keeps talking, or answers slowly, cannot
    // stretch the drain, the send and the wait for the answer past it together.
    const WaitDeadline until(timeout);
    timeout_ = timeout;
    if (DiscardWaiting(until)) {
        if (until.Passed()) return HXCOMM_TIMEOUT;
        timeout_ = static_cast<uint32_t>(until.SecondsLeft());
    }
    HXCOMM_RESULT r = SendMess(request);
    if (r == HXCOMM_NETDOWN) {
        Disconnect(timeout);
        return HXCOMM_NETDOWN;
    }
    if (r != HXCOMM_OK) return r;
    // An answer that is already there is taken even when the send used the last second up.
    r = WaitResponse(request, static_cast<uint32_t>(std::max(1L, until.SecondsLeft())));
    if (r == HXCOMM_NETDOWN) Disconnect(timeout);
    return r;
}

HXCOMM_RESULT CommClient::WaitResponse(CRequest* request, uint32_t timeout) {
    timeout_ = timeout;
    MessageHandle answer;
    const HXCOMM_RESULT r = WaitMess(&answer);
    if (r != HXCOMM_OK) return r;
    return request->OnResponse(answer.get());
}

void CommClient::ResetSequence() {
    // A peer that goes on sending messages ends it as well: two seconds for the whole.
    const WaitDeadline until(kResetSeconds);
    while (!until.Passed()) {
        timeout_ = static_cast<uint32_t>(until.SecondsLeft());
        MessageHandle m;
        if (WaitMess(&m) != HXCOMM_OK) return;
        if (m->GetType() == 51) return;
    }
}

void CommClient::DropLateAnswer() {
    // A terminal that is streaming data would keep the link busy for good, so the drop ends
    // after a second whatever still comes.
    DropLateData();
}

void CommClient::DeleteRecvData() {
    // Within the session's time-out, however long the peer keeps sending.
    const WaitDeadline until(timeout_);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    while (ml_ && !until.Passed() && ml_->HasRecvData()) {
        if (ml_->Recv(reinterpret_cast<char*>(MessageBuffer()), kBufferSize, 1) < 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

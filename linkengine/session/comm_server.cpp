#include "linkengine/session/comm_server.h"

#include <chrono>
#include <thread>
#include <utility>

#include "linkengine/session/message_codes.h"
#include "linkengine/session/message_handle.h"
#include "linkengine/transport/middle_layer.h"

namespace {
constexpr long kCloseTimeout = 5;
}

CommServer::CommServer(MiddleLayer* ml, const char* log_path) : CommTerm(ml, log_path) {}

CommServer::CommServer() = default;

void CommServer::SetML(MiddleLayer* ml, const char* log_path) {
    recv_level_ = kDefaultRecvLevel;
    CommTerm::SetML(ml, log_path);
}

HXCOMM_RESULT CommServer::Listen(uint32_t timeout) {
    serving_thread_ = std::this_thread::get_id();
    stop_requested_ = false;
    Initialize();
    log_.OutputDate();
    log_.Output("Sniff..");
    HXCOMM_RESULT r =
        ml_ ? ChangeResultCode(ml_->Sniff(static_cast<long>(timeout))) : HXCOMM_NOTINITIALISED;
    serving_result_ = r;
    log_.OutputResult(r);
    log_.LineFeed();
    if (r == HXCOMM_OK && WaitFirstRequest(timeout) != HXCOMM_OK) {
        ml_->Disconnect(kCloseTimeout);
    }
    log_.OutputDate();
    log_.Output("Listen Fin");
    log_.OutputResult(serving_result_.load());
    log_.LineFeed();
    return serving_result_.load();
}

HXCOMM_RESULT CommServer::Accept(uint32_t timeout) {
    serving_thread_ = std::this_thread::get_id();
    serving_result_ = HXCOMM_PENDING;
    while (serving_result_.load() == HXCOMM_PENDING) {
        WaitRequest(timeout);
        HXCOMM_RESULT job = GetResult();
        if (job == HXCOMM_CANCELED || job == HXCOMM_NETDOWN) {
            HXCOMM_RESULT pending = HXCOMM_PENDING;
            serving_result_.compare_exchange_strong(pending, job);
        }
    }
    if (ml_) ml_->Disconnect(kCloseTimeout);
    log_.Close();
    return serving_result_.load();
}

HXCOMM_RESULT CommServer::WaitFirstRequest(uint32_t timeout) {
    timeout_ = timeout;
    MessageHandle m;
    HXCOMM_RESULT r = WaitMess(&m);
    if (r == HXCOMM_OK && m->GetType() != kTypeReqConnect && m->GetType() != kTypeReqDiscovery) {
        log_.Output("NotConnect[");
        log_.OutputHex(m->GetType());
        log_.Output("]");
        r = HXCOMM_OTHER;
    }
    // A cut or malformed packet, or anything but a connect, ends this session only: listening
    // for the next terminal goes on.
    if (r == HXCOMM_OTHER) {
        log_.Output("BadFirstPacket");
        r = kBadFirstPacket;
    }
    return Serve(r, std::move(m));
}

HXCOMM_RESULT CommServer::WaitRequest(uint32_t timeout) {
    timeout_ = timeout;
    MessageHandle m;
    const HXCOMM_RESULT r = WaitMess(&m);
    return Serve(r, std::move(m));
}

HXCOMM_RESULT CommServer::Serve(HXCOMM_RESULT waited, MessageHandle m) {
    if (waited != HXCOMM_OK) {
        if (!stop_requested_.load()) serving_result_ = waited;
        return waited;
    }
    if (m->IsRequest()) {
        m->SetTerm(this);
        static_cast<CRequest*>(m.get())->Execute(*this);
    }
    return HXCOMM_OK;
}

void CommServer::Stop(HXCOMM_RESULT r) {
    stop_requested_ = true;
    serving_result_ = r;
    // Takes in what the terminal may still send; only on the serving thread, since a
    // transport serves one caller at a time.
    if (ml_ && serving_thread_.load() == std::this_thread::get_id())
        ml_->Recv(reinterpret_cast<char*>(MessageBuffer()), kBufferSize, 1);
}

void CommServer::Stop() {
    log_.OutputDate();
    log_.Output("Stop\n");
    Cancel();
    Stop(HXCOMM_OK);
}

void CommServer::StopForce() {
    log_.OutputDate();
    log_.Output("StopForce\n");
    Cancel();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (ml_) ml_->Cancel();
    stop_requested_ = true;
    serving_result_ = HXCOMM_CANCELED;
}

HXCOMM_RESULT CommServer::PreListen() {
    log_.OutputDate();
    log_.Output("PreListen..");
    HXCOMM_RESULT r = ml_ ? ChangeResultCode(ml_->PreSniff()) : HXCOMM_NOTINITIALISED;
    log_.OutputResult(r);
    log_.LineFeed();
    return r;
}

void CommServer::StartLanSv(uint32_t socket) {
    if (ml_) ml_->StartLanSv(socket);
}

#include "linkengine/session/comm_term.h"

#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

#include "linkengine/records/text_util.h"
#include "linkengine/session/data_block.h"
#include "linkengine/session/message_factory.h"
#include "linkengine/session/messages_file.h"
#include "linkengine/session/wait_deadline.h"
#include "linkengine/transport/middle_layer.h"
#include "platform/codepage.h"

namespace {

constexpr uint16_t kKeepAliveCode = 2;
constexpr long kKeepAliveTimeout = 10;

void OutputLong(DebugLog& log, long v) {
    log.Output(static_cast<int>(v));
}

}  // namespace

DebugLog* LogOf(const CommTerm* term) {
    return term ? &const_cast<CommTerm*>(term)->Log() : nullptr;
}

CommTerm::CommTerm(MiddleLayer* ml, const char* log_path) : CommTerm() {
    ml_ = ml;
    if (log_path) log_.Open(log_path);
    log_.Output("\nCommLib ");
    log_.Output("v1.32");
    log_.Output("\n");
    plugin_.Load();
}

CommTerm::CommTerm()
    : msg_buf_(new unsigned char[kBufferSize]()), carry_buf_(new unsigned char[kBufferSize]()) {}

CommTerm::~CommTerm() {
    ReleaseTmpMessage();
    job_.reset();
    plugin_.Unload();
    log_.Output("\n~CommTerm");
    log_.Close();
}

void CommTerm::ResetState() {
    max_send_size_ = kBufferSize;
    protocol_version_ = kVersion512;
    timeout_ = kDefaultTimeout;
    cancel_ = 0;
    carry_len_ = 0;
    ReleaseTmpMessage();
    job_.reset();
}

void CommTerm::SetML(MiddleLayer* ml, const char* log_path) {
    time_set_ = 0;
    if (log_path) log_.Open(log_path);
    ml_ = ml;
    ResetState();
    term_name_[0] = '\0';
    version_info_ = {};
}

void CommTerm::Initialize() {
    ResetState();
    MessageFactory::Reset();
    if (ml_) ml_->Reset();
    log_.Open();
    log_.OutputDate();
    log_.Output("init");
}

HXCOMM_RESULT CommTerm::SendMess(CMessage* m, uint32_t timeout) {
    timeout_ = timeout;
    return SendMess(m);
}

// A cancel is used up by the send or wait it ends. One that comes after a call's last look at
// the flag holds for the next send or wait instead of being dropped with the call, so a cancel
// the caller was told about always takes effect. (Whoever runs requests clears a cancel left
// over from the last one before it starts the next, see ClearCancel.)
HXCOMM_RESULT CommTerm::SendMess(CMessage* m) {
    HXCOMM_RESULT r = SendMessImpl(m);
    log_.OutputResult(r);
    if (r == HXCOMM_CANCELED) cancel_ = 0;
    return r;
}

HXCOMM_RESULT CommTerm::WaitMess(MessageHandle* out) {
    HXCOMM_RESULT r = WaitMessImpl(out);
    log_.OutputResult(r);
    if (r == HXCOMM_CANCELED) cancel_ = 0;
    return r;
}

void CommTerm::ClearCancel() {
    cancel_ = 0;
    if (ml_) ml_->ClearCancel();
}

HXCOMM_RESULT CommTerm::SendMessImpl(CMessage* m) {
    log_.OutputDate();
    log_.Output("SD:");
    m->Dump(log_);
    m->SetTerm(this);

    HXCOMM_RESULT check = CheckRecv();
    if (check == HXCOMM_CANCELED) return HXCOMM_CANCELED;
    if (check == HXCOMM_REFUSED) {
        log_.Output("RecvInSend");
    } else {
        long n = m->Serialize(msg_buf_.get(), max_send_size_);
        if (n == 0) {
            log_.Output("Serialize0");
            return HXCOMM_OTHER;
        }
        if (n < 0) {
            log_.Output("SerializeError");
            return static_cast<HXCOMM_RESULT>(n);
        }
        if (IsCanceled()) return HXCOMM_CANCELED;
        OutputLong(log_, static_cast<long>(timeout_));
        log_.Output("..");
        long r = ml_ ? ml_->Send(reinterpret_cast<const char*>(msg_buf_.get()), n,
                                 static_cast<long>(timeout_))
                     : ML_NOTINITIALIZED;
        const uint16_t type = m->GetType();
        // A message other than a data block that went out whole is sent, cancel or not: the
        // peer will act on it, and calling it cancelled would leave the peer's answer in flight
        // for the next request to trip over. The cancel holds for what follows; the wait for
        // the answer takes the answer and ends cancelled. (A data job ends on a cancelled block
        // itself and tells the peer.)
        if (IsCanceled() && (r != n || type == kTypeTransData || type == kTypeTransDeflateData)) {
            std::memset(msg_buf_.get(), 0, max_send_size_);
            return HXCOMM_CANCELED;
        }
        if (r == n) return HXCOMM_OK;
        HXCOMM_RESULT mapped = ChangeResultCode(r);
        if (mapped != HXCOMM_REFUSED) return mapped;
        log_.Output("RecvInSend2");
    }
    // The peer is talking instead of listening: keep what it says for the next wait.
    ReleaseTmpMessage();
    MessageHandle got;
    if (WaitMess(&got) != HXCOMM_OK) return HXCOMM_NETDOWN;
    tmp_message_ = std::move(got);
    return HXCOMM_REFUSED;
}

HXCOMM_RESULT CommTerm::WaitMessImpl(MessageHandle* out) {
    log_.OutputDate();
    log_.Output("WT:");
    OutputLong(log_, static_cast<long>(timeout_));
    // No need to clear the buffer first: every read below stays inside the packet's n bytes.
    unsigned char* buf = msg_buf_.get();

    if (tmp_message_) {
        log_.Output("TmpData");
        *out = std::move(tmp_message_);
        return HXCOMM_OK;
    }

    // Skipped packets do not restart the wait: a peer sending keep-alives or unknown codes
    // cannot hold it past the session's time-out.
    const WaitDeadline until(timeout_);
    for (bool first = true;; first = false) {
        long n = 0;
        if (const HXCOMM_RESULT r = NextPacket(buf, first, until, n); r != HXCOMM_OK) return r;
        if (n < 2) continue;  // nothing that holds a type code

        uint16_t code = static_cast<uint16_t>(buf[0] | (buf[1] << 8));
        if (code == kKeepAliveCode) continue;
        MessageHandle m = MakeMessage(code);
        if (!m) {
            log_.Output("BadID[");
            log_.OutputHex(code);
            log_.Output("]");
            continue;
        }
        if (n > 2) m->Deserialize(buf + 2, buf + n);
        // An answer after which the peer streams a data phase is taken even when cancelled:
        // dropped, it would leave the peer streaming to a side that has moved on. The cancel
        // holds and the data phase's first wait ends on it, which tells the peer.
        if (IsCanceled() && !OpensDataPhase(*m)) return HXCOMM_CANCELED;
        m->Dump(log_);
        if (KeepRest(*m, buf, n) != HXCOMM_OK) return HXCOMM_OTHER;
        *out = std::move(m);
        return HXCOMM_OK;
    }
}

HXCOMM_RESULT CommTerm::NextPacket(unsigned char* buf, bool first, const WaitDeadline& until,
                                   long& n) {
    if (carry_len_ > 0) {
        n = carry_len_;
        std::memcpy(buf, carry_buf_.get(), static_cast<size_t>(n));
        carry_len_ = 0;
        return HXCOMM_OK;
    }
    log_.Output(".");
    if (!ml_) return ChangeResultCode(ML_NOTINITIALIZED);
    const long wait = first ? static_cast<long>(timeout_) : until.SecondsLeft();
    if (!first && wait <= 0) return ChangeResultCode(ML_TIMEOUT);
    n = ml_->Recv(reinterpret_cast<char*>(buf), max_send_size_, wait);
    if (n < 0) return ChangeResultCode(n);
    if (n > max_send_size_) n = max_send_size_;  // a transport never hands more
    return HXCOMM_OK;
}

HXCOMM_RESULT CommTerm::KeepRest(const CMessage& m, const unsigned char* buf, long n) {
    const long s = m.GetSize();
    carry_len_ = 0;
    if (s == n) return HXCOMM_OK;
    if (s > n) {
        log_.Output("Recv Short!! expected = ");
        OutputLong(log_, s);
        log_.Output("real = ");
        OutputLong(log_, n);
        return HXCOMM_OTHER;
    }
    // Up to four bytes behind the message; what lies past the packet counts as zero.
    unsigned char tail[4] = {};
    std::memcpy(tail, buf + s, static_cast<size_t>(std::min<long>(4, n - s)));
    if (tail[0] == 0 && tail[1] == 0 && tail[2] == 0 && tail[3] == 0) {
        log_.Output("Recv Nokorikasu");
        return HXCOMM_OK;
    }
    carry_len_ = static_cast<int32_t>(n - s);
    std::memcpy(carry_buf_.get(), buf + s, static_cast<size_t>(n - s));
    log_.Output("Recv Too Much!![len=");
    OutputLong(log_, n);
    log_.Output("expect=");
    OutputLong(log_, s);
    log_.Output("]");
    return HXCOMM_OK;
}

HXCOMM_RESULT CommTerm::KeepAlive() {
    unsigned char packet[2] = {kKeepAliveCode, 0};
    long r = ml_ ? ml_->Send(reinterpret_cast<const char*>(packet), 2, kKeepAliveTimeout)
                 : ML_NOTINITIALIZED;
    cancel_ = 0;
    return r == 2 ? HXCOMM_OK : ChangeResultCode(r);
}

HXCOMM_RESULT CommTerm::CheckRecv() {
    if (IsCanceled()) return HXCOMM_CANCELED;
    if (ml_ && ml_->HasRecvData()) return HXCOMM_REFUSED;
    return HXCOMM_OK;
}

void CommTerm::ReleaseTmpMessage() {
    if (!tmp_message_) return;
    log_.Output("TmpDataRelease");
    tmp_message_.reset();
}

void CommTerm::DropLateData() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    while (ml_ && std::chrono::steady_clock::now() < until && ml_->HasRecvData()) {
        if (ml_->Recv(reinterpret_cast<char*>(msg_buf_.get()), kBufferSize, 1) < 0) break;
    }
}

HXCOMM_RESULT CommTerm::Cancel() {
    uint32_t expected = 0;
    if (!cancel_.compare_exchange_strong(expected, 1)) return HXCOMM_OK;
    if (ml_) ml_->Cancel();
    log_.Output("!!Cancel!!");
    return HXCOMM_OK;
}

void CommTerm::Rotate() {
    if (ml_) ml_->Rotate();
}

uint16_t CommTerm::SetMaxSendSize(uint16_t n) {
    if (n < max_send_size_) max_send_size_ = n;
    return max_send_size_;
}

uint16_t CommTerm::SetMaxSendSizeFromML() {
    return ml_ ? SetMaxSendSize(ml_->GetMaxSendSize()) : max_send_size_;
}

uint16_t CommTerm::GetExpectedBaudRate() {
    return ml_ ? ml_->GetExpectedBaudRate() : 15;
}

uint16_t CommTerm::SetProtocolVersion(uint16_t v) {
    if (v < protocol_version_) protocol_version_ = v;
    return protocol_version_;
}

void CommTerm::SetHTName(const char* name) {
    hxr::CopyText(term_name_, name);
}

void CommTerm::SetOwnName(const char* wire_name) {
    hxr::CopyText(own_name_, wire_name);
}

void CommTerm::GetHTName(char* out) const {
    hxr::CopyText(out, sizeof term_name_, term_name_);
}

void CommTerm::NotifyDefaultPath(const char* send, const char* recv) {
    send_path_ = send ? std::optional<std::string>(send) : std::nullopt;
    recv_path_ = recv ? std::optional<std::string>(recv) : std::nullopt;
}

void CommTerm::SetTimeInfo(DayTimeInfo* t) const {
    if (time_set_ && t) t->Fill();
}

void CommTerm::DebugOut(const char* text) {
    log_.OutputDate();
    log_.Output(text);
}

HXCOMM_RESULT CommTerm::ChangeResultCode(long code) {
    HXCOMM_RESULT r;
    switch (code) {
        case 0:
            r = HXCOMM_OK;
            break;
        case ML_REFUSED:
            r = HXCOMM_REFUSED;
            break;
        case ML_CANCELED:
            r = HXCOMM_CANCELED;
            break;
        case ML_TIMEOUT:
            r = HXCOMM_TIMEOUT;
            break;
        case ML_LINKDOWN:
            r = HXCOMM_NETDOWN;
            break;
        case ML_NOTCONNECT:
            r = HXCOMM_NOTCONNECT;
            break;
        case ML_NOTFOUND:
            r = HXCOMM_NOTFOUND;
            break;
        case ML_INUSE:
            r = HXCOMM_INUSE;
            break;
        case ML_NOTINITIALIZED:
            r = HXCOMM_NOTINITIALISED;
            break;
        default:
            r = HXCOMM_OTHER;
            break;
    }
    if (code != 0 && ml_) {
        const char* text = ml_->GetInternalError();
        if (text && *text) {
            DebugOut(text);
            ml_->ClearInternalError();
        }
    }
    return r;
}

void CommTerm::SetJob(std::unique_ptr<Fortune> job) {
    job_ = std::move(job);
}

HXCOMM_RESULT CommTerm::GetResult() {
    if (!job_) return HXCOMM_OTHER;
    HXCOMM_RESULT r = job_->Run();
    job_.reset();
    return r;
}

hxr::PathMap CommTerm::Paths() const {
    // A server without folders still confines the terminal (to the current folder).
    if (!ConfinePaths() && !send_path_ && !recv_path_) return hxr::PathMap{};
    return hxr::PathMap(send_path_.value_or(""), recv_path_.value_or(""), ConfinePaths());
}

std::string CommTerm::ToLocalText(const char* wire) const {
    if (!wire) return {};
    auto converted = plat::cp::WireToLocal(wire);
    return converted ? converted->text : std::string(wire);
}

std::string CommTerm::ToWireText(const char* local) const {
    if (!local) return {};
    auto converted = plat::cp::LocalToWire(local);
    return converted ? converted->text : std::string(local);
}

// The remote-control requests and the run they start.
#include "transfer/core/comm_log.h"
#include "transfer/core/texts.h"
#include "transfer/remote/socket_controller.h"

namespace hxr::transfer::remote {

namespace {

constexpr char kHostOk[] = "Hello This is Host OK\t";
constexpr char kBusy[] = "I am Busy Now\t";
constexpr char kWait[] = "Wait a moment. OK\t";
constexpr char kComplete[] = "Complete OK\t";
constexpr char kIncomplete[] = "Incomplete OK\t";
constexpr char kOk[] = "OK\t";

QStringList Exchange(const QString& text, const CClientSocket& client) {
    return {text, client.Local().toString(), QString::number(client.LocalPortNumber()),
            client.Peer().toString(), QString::number(client.PeerPortNumber())};
}

}  // namespace

bool CSocketController::Available() const {
    // A pending request is answered exactly once: while one waits, nobody else may start.
    return view_ != nullptr && pending_ == nullptr && !starting_ && view_->IsAvailable();
}

void CSocketController::Handle(CRemoteCtrlSocket& client, Request request) {
    const std::string_view text = RequestText(request);
    LogWrite(kLogDetail, 9065,
             TextF(9065, Exchange(QString::fromLatin1(text.data(), text.size()), client)));
    switch (request) {
        case Request::kHello:
            Answer(client, Available() ? kHostOk : kBusy);
            break;
        case Request::kExecute:
            if (!Available()) {
                Answer(client, kBusy);
                break;
            }
            Answer(client, kWait);
            StartRemoteRun(client);
            break;
        case Request::kAreYouOk:
            Answer(client, kOk);
            break;
    }
}

void CSocketController::StartRemoteRun(CRemoteCtrlSocket& client) {
    pending_ = &client;
    pending_started_ = false;
    const int index = client.Index();
    const bool runnable = client.Kind() == kKindRemoteCtrl && (index == 0 || index == 1) &&
                          params_.auto_comm[index].listen_port == client.LocalPortNumber();
    if (!runnable) {
        AnswerPending(false);
        return;
    }
    LogWrite(kLogDetail, 9067, TextF(9067, {QString::number(index + 1)}));
    starting_ = true;
    ended_early_ = false;
    const bool started = view_->StartAutoRun(index);
    starting_ = false;
    if (pending_ != &client) return;  // the host went while the run was being started
    // Only a run with workers ends with OnRunEnded; anything else is answered now.
    pending_started_ = started;
    if (!started || ended_early_) AnswerPending(started);
}

void CSocketController::OnRunEnded(int index) {
    if (pending_ == nullptr || pending_->Index() != index) return;
    if (starting_) {
        ended_early_ = true;
        return;
    }
    AnswerPending(pending_started_);
}

void CSocketController::AnswerPending(bool started) {
    CRemoteCtrlSocket* client = pending_;
    pending_ = nullptr;
    if (client != nullptr) Answer(*client, started ? kComplete : kIncomplete);
}

void CSocketController::Answer(CClientSocket& client, const char* text) {
    client.write(text);
    client.flush();
    LogWrite(kLogDetail, 9066, TextF(9066, Exchange(QString::fromLatin1(text), client)));
}

}  // namespace hxr::transfer::remote

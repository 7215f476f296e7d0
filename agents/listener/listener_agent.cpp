#include "agents/listener/listener_agent.h"

#include "linkengine/records/text_util.h"
#include "linkengine/session/agent_link.h"
#include "linkengine/session/transfer_jobs.h"

namespace agents {

namespace msg = plat::msg;

void ListenerAgent::CreateSession(MiddleLayer* terminal, const char* log_path) {
    server_ = std::make_unique<CommServer>(terminal, log_path);
    server_->OnServed(
        [this](const char* path, uint64_t size, HXCOMM_RESULT r) { ReportServed(path, size, r); });
}

void ListenerAgent::ReportServed(const char* path, uint64_t size, HXCOMM_RESULT r) {
    if (!Params().hwnd) return;
    // Told in the caller's own records: a file about to be sent is a sending record of 0 bytes
    // with the terminal's whole path (the transfer's own records carry only the name); a
    // refused request is a failed record with its path, followed by a request event with the
    // result it was answered with.
    HXCOMM_TransProgress record{};
    record.status = r == HXCOMM_OK ? kJobSending : kJobFailed;
    hxr::CopyText(record.filename, path);
    record.filesize = size;
    const uint64_t address = Control().GetClientAddress(&record);
    if (address != 0) {
        msg::SendMessage(Params().hwnd, Params().message, kEventProgress,
                         static_cast<int64_t>(address));
    }
    if (r != HXCOMM_OK) Notify(HXCOMM_EV_REQUEST, r);
}

void ListenerAgent::DeleteSession() {
    server_.reset();
}

int64_t ListenerAgent::OnAgentMessage(uint32_t message, uint64_t wparam, int64_t lparam,
                                      bool* handled) {
    switch (message) {
        case WM_AGENT_RECVLEVEL:
            *handled = true;
            server_->SetRecvLevel(static_cast<int>(lparam));
            return 0;
        case WM_AGENT_SOCKET: {
            *handled = true;
            // The socket travels with the message; wParam only names it in the sender.
            (void)wparam;
            const int fd = msg::TakeMessageFd();
            if (fd >= 0) server_->StartLanSv(static_cast<uint32_t>(fd));
            return 0;
        }
        case msg::WM_LBUTTONDOWN:
            *handled = true;
            server_->StopForce();
            return 0;
        default:
            return 0;
    }
}

void ListenerAgent::OnTick() {
    // Listening that ended by itself ends the process.
    if (WorkerExists() && WorkerEnded()) msg::PostQuitMessage(1);
}

void ListenerAgent::WorkerMain() {
    int32_t listen_arg = 0;
    ReadStartRecords(&listen_arg);
    InitProgress(Params().show_dialog, &server_->Log());
    server_->NotifyDefaultPath(Params().send_folder, Params().recv_folder);
    server_->SetTime(Params().time_set);
    // Parameter images from terminals are refused unless the caller asked for them.
    server_->SetRecvLevel(listen_arg == 0 ? 1 : 0);

    ListenCycle cycle(*server_, *this, {kListenSeconds, kAcceptSeconds});
    bool canceled_reported = false;
    for (;;) {
        bool stop = false;
        const HXCOMM_RESULT r = cycle.Run(&stop);
        HideProgress();
        Notify(kEventListenEnded, r);
        if (r == HXCOMM_CANCELED) canceled_reported = true;
        if (!DrainThreadMessages()) {
            if (!canceled_reported) Notify(kEventListenEnded, HXCOMM_CANCELED);
            return;
        }
        if (stop) return;
    }
}

void ListenerAgent::Listening() {
    NotifyAndWait(kEventListening, 0);
}

void ListenerAgent::Accepted(const char* name) {
    Control().SetHTName(name);
    Control().IsConnect(2);
    NotifyAndWait(kEventAccepted, 0);
}

void ListenerAgent::Served() {
    Control().IsConnect(0);
}

}  // namespace agents

#include "agents/listener/listener_agent.h"

#include <cstdio>

#include "linkengine/session/agent_link.h"

namespace agents {

namespace {

namespace msg = plat::msg;

// What a failed wait for a terminal says, how long listening pauses before the next one, and
// whether listening ends.
struct ListenOutcome {
    HXCOMM_RESULT result;
    const char* text;  // null: nothing written
    int pause_ms;
    bool stop;
};

constexpr ListenOutcome kOutcomes[] = {
    {HXCOMM_REFUSED, "ONLY DISCOVERY\r\n", 500, false},
    {HXCOMM_TIMEOUT, "HXCOMM_TIMEOUT!!\r\n", 500, false},
    {HXCOMM_INUSE, "HXCOMM_INUSE!!\r\n", 500, false},
    {HXCOMM_NOTFOUND, "HXCOMM_NOTFOUND!!\r\n", 5000, false},
    {HXCOMM_NETDOWN, "HXCOMM_NETDOWN!!\r\n", 500, false},
    {HXCOMM_INCOMPLETE, "HXCOMM_INCOMPLETE!!\r\n", 500, false},
    {HXCOMM_NOTINITIALISED, "HXCOMM_NOTINITIALISED!!\r\n", 0, true},
    {HXCOMM_OTHER, "HXCOMM_OTHER!!\r\n", 0, true},
    {HXCOMM_CANCELED, nullptr, 0, true},
};

const char* AcceptText(HXCOMM_RESULT r) {
    switch (r) {
        case HXCOMM_OK:
            return "good disconnection\r\n";
        case HXCOMM_OTHER:
            return "HXCOMM_OTHER!!\r\n";
        case HXCOMM_TIMEOUT:
            return "HXCOMM_TIMEOUT!!\r\n";
        case HXCOMM_NETDOWN:
            return "HXCOMM_NETDOWN!!\r\n";
        default:
            return nullptr;
    }
}

}  // namespace

void ListenerAgent::CreateSession(MiddleLayer* terminal, const char* log_path) {
    server_ = std::make_unique<CommServer>(terminal, log_path);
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
    InitProgress(Params().show_dialog);
    server_->NotifyDefaultPath(Params().send_folder, Params().recv_folder);
    server_->SetTime(Params().time_set);
    // Parameter images from terminals are refused unless the caller asked for them.
    server_->SetRecvLevel(listen_arg == 0 ? 1 : 0);

    bool canceled_reported = false;
    for (;;) {
        bool stop = false;
        const HXCOMM_RESULT r = Cycle(&stop);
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

HXCOMM_RESULT ListenerAgent::Cycle(bool* stop) {
    DebugText("Listen...\n");
    NotifyAndWait(kEventListening, 0);
    HXCOMM_RESULT r = server_->Listen(kListenSeconds);
    if (r == HXCOMM_OK) {
        ServeTerminal(&r);
        return r;
    }
    for (const ListenOutcome& o : kOutcomes) {
        if (o.result != r) continue;
        if (o.text) DebugText(o.text);
        *stop = o.stop;
        // A quit request cuts the pause short; the caller then finds it in the queue.
        if (o.pause_ms > 0) Pause(o.pause_ms);
        return r;
    }
    char text[48];
    std::snprintf(text, sizeof text, "other[%d]!!(Listen)\r\n", static_cast<int>(r));
    DebugText(text);
    *stop = true;
    return r;
}

void ListenerAgent::ServeTerminal(HXCOMM_RESULT* r) {
    DebugText("Accept...\n");
    Control().SetHTName(server_->HTName());
    Control().IsConnect(2);
    NotifyAndWait(kEventAccepted, 0);
    *r = server_->Accept(kAcceptSeconds);
    char other[32];
    const char* text = AcceptText(*r);
    if (!text) {
        std::snprintf(other, sizeof other, "other[%d]!!\r\n", static_cast<int>(*r));
        text = other;
    }
    server_->Log().Output(text);
    DebugText(text);
    Control().IsConnect(0);
}

}  // namespace agents

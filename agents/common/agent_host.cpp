#include "agents/common/agent_host.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <system_error>

#include "agents/common/agent_names.h"
#include "agents/common/progress_relay.h"
#include "linkengine/session/agent_link.h"
#include "linkengine/session/debug_log.h"
#include "linkengine/session/records.h"
#include "linkengine/transport/ml_factory.h"
#include "linkengine/transport/port_name.h"
#include "platform/proc_child.h"

namespace agents {

namespace {

namespace msg = plat::msg;

// Private messages of the hidden window: the worker asks the window thread to drive the
// progress window. They carry no addresses, so a stray sender can do no harm.
constexpr uint32_t kMsgInitProgress = msg::WM_USER + 0x101;
constexpr uint32_t kMsgShowProgress = msg::WM_USER + 0x102;
constexpr uint32_t kMsgHideProgress = msg::WM_USER + 0x103;

constexpr int kShutdownPasses = 100;
constexpr int kPassMs = 100;

void SleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace

AgentHost::AgentHost(bool server) : server_(server) {}

AgentHost::~AgentHost() {
    RelayProgressTo(nullptr);
    if (worker_.joinable()) worker_.detach();
    ReleaseTransports();
}

int AgentHost::StartFailure(HXCOMM_RESULT r) {
    // The listener lets a proxy that watches it see it alive for a moment.
    if (server_) SleepMs(100);
    return plat::proc::EncodeResultExit(r);
}

void AgentHost::ReleaseTransports() {
    if (link_) {
        link_->Disconnect(1);
        ML_Factory::Release(link_);
        link_ = nullptr;
    }
    if (terminal_) {
        ML_Factory::Release(terminal_);
        terminal_ = nullptr;
    }
}

int AgentHost::Run(int argc, char** argv) {
    // A peer that closes its socket must end a write with an error, not the process.
    std::signal(SIGPIPE, SIG_IGN);
    parent_.Begin(::getppid());
    const std::string port = argc > 1 && argv[1] ? argv[1] : "";

    terminal_ = CreateML(port.c_str());
    if (!terminal_) return StartFailure(HXCOMM_NOTFOUND);
    control_.OpenForServer();

    link_name_ = AgentLinkName(port, server_);
    HXCOMM_HTInfoMemory description{};
    description.info.cradle_type = HXCOMM_CRADLE_MEMORY;
    std::memcpy(description.memory_name, link_name_.data(),
                std::min(link_name_.size(), sizeof description.memory_name));
    link_ = dynamic_cast<ML_Memory*>(ML_Factory::Create(&description.info));
    if (!link_) {
        ReleaseTransports();
        return StartFailure(HXCOMM_OTHER);
    }
    if (link_->Sniff(1) != 0) {
        // Another agent serves this port already.
        ReleaseTransports();
        return StartFailure(HXCOMM_INUSE);
    }

    log_path_ = SessionLogPath(link_name_);
    CreateSession(terminal_, log_path_.empty() ? nullptr : log_path_.c_str());
    if (!Create(nullptr, link_name_.c_str())) {
        DeleteSession();
        ReleaseTransports();
        return StartFailure(HXCOMM_OTHER);
    }
    // A proxy that waits for the window need not wait out its step.
    link_->AnnounceWindow();
    progress_.SetPortName(PortLabel(link_name_).c_str());
    // The proxy's process is watched from the start, not only once the worker runs, so an
    // agent whose proxy dies while starting it does not stay behind.
    msg::SetTimer(GetHwnd(), kTimerId, kTimerMs);

    msg::Msg m;
    while (msg::GetMessage(m)) msg::DispatchMessage(m);
    const int exit_code = static_cast<int>(m.wParam);

    // Ended by the proxy's disappearance: the worker may still be running.
    ShutDown();
    DeleteSession();
    ReleaseTransports();
    return exit_code;
}

bool AgentHost::StartWorker() {
    try {
        worker_ = std::thread([this] {
            msg::EnsureQueue();
            worker_tid_ = msg::CurrentThreadId();
            WorkerMain();
            {
                std::lock_guard<std::mutex> hold(done_lock_);
                worker_done_ = true;
            }
            done_cv_.notify_all();
        });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

bool AgentHost::PostToWorker(uint32_t message) {
    const pid_t tid = worker_tid_.load();
    return tid != 0 && msg::PostThreadMessage(tid, message, 0, 0);
}

bool AgentHost::WaitWorkerEnd(int ms) {
    // Sent messages (the worker's progress requests, the caller's sends) are served meanwhile,
    // so a worker inside a send to this thread can finish.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        msg::PumpPending();
        std::unique_lock<std::mutex> hold(done_lock_);
        if (worker_done_) return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        done_cv_.wait_for(hold, std::min<std::chrono::steady_clock::duration>(
                                    deadline - now, std::chrono::milliseconds(10)));
        if (worker_done_) return true;
    }
}

void AgentHost::ShutDown() {
    if (shut_down_) return;
    shut_down_ = true;
    control_.Prohibit();
    running_ = false;
    StopSession();
    if (worker_.joinable()) {
        if (!PostToWorker(msg::WM_QUIT)) {
            SleepMs(1000);
            RetryStop();
            PostToWorker(msg::WM_QUIT);
        }
        bool ended = false;
        for (int pass = 0; pass < kShutdownPasses && !ended; ++pass) {
            ended = WaitWorkerEnd(kPassMs);
            if (!ended) NudgeSession();
        }
        if (!ended) {
            // A session that hangs in the system cannot be ended from outside: say so and end
            // the whole process.
            if (const uint32_t hwnd = notify_hwnd_.load()) {
                msg::PostMessage(hwnd, notify_message_.load(), kEventListenEnded, HXCOMM_CANCELED);
            }
            ::_exit(0);
        }
        worker_.join();
    }
    AfterWorker();
}

int64_t AgentHost::OnMessage(plat::msg::HWND hwnd, uint32_t message, uint64_t wparam,
                             int64_t lparam) {
    switch (message) {
        case WM_AGENT_READY:
            if (!worker_.joinable() && !shut_down_) {
                if (!StartWorker()) {
                    msg::PostQuitMessage(0);
                } else {
                    msg::SetTimer(hwnd, kTimerId, kTimerMs);
                }
            }
            return kAgentReadyAnswer;
        case msg::WM_TIMER:
            if (wparam == kTimerId) {
                if (!quit_posted_ &&
                    parent_.Gone(static_cast<pid_t>(control_.GetRemoteProcess()))) {
                    quit_posted_ = true;
                    msg::PostQuitMessage(1);
                }
                OnTick();
            }
            return 0;
        case msg::WM_CLOSE:
            ShutDown();
            return DmyWindow::OnMessage(hwnd, message, wparam, lparam);
        case msg::WM_DESTROY:
            msg::PostQuitMessage(0);
            return 0;
        case kMsgInitProgress:
            progress_.SetInitMode(static_cast<int>(wparam));
            return 0;
        case kMsgShowProgress: {
            HXCOMM_TransProgress p;
            {
                std::lock_guard<std::mutex> hold(progress_lock_);
                p = pending_progress_;
            }
            progress_.ShowProgress(p);
            return 0;
        }
        case kMsgHideProgress:
            progress_.Hide();
            return 0;
        default:
            break;
    }
    bool handled = false;
    const int64_t r = OnAgentMessage(message, wparam, lparam, &handled);
    return handled ? r : DmyWindow::OnMessage(hwnd, message, wparam, lparam);
}

void AgentHost::ReadStartRecords(int32_t* listen_arg) {
    auto take = [this](void* out, size_t size) {
        char* to = static_cast<char*>(out);
        size_t got = 0;
        while (got < size) {
            const long n = link_->Recv(to + got, static_cast<long>(size - got), 0);
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
    };
    {
        const MemoryLinkLock hold(*link_);
        take(&params_, sizeof params_);
        if (listen_arg) take(listen_arg, sizeof *listen_arg);
    }
    params_.send_folder[sizeof params_.send_folder - 1] = '\0';
    params_.recv_folder[sizeof params_.recv_folder - 1] = '\0';
    notify_message_ = NotifyMessage(params_);
    notify_hwnd_ = params_.hwnd;
    RelayProgressTo(this);
}

void AgentHost::Notify(int event, int64_t value) {
    if (params_.hwnd) msg::PostMessage(params_.hwnd, NotifyMessage(params_), event, value);
}

void AgentHost::NotifyAndWait(int event, int64_t value) {
    if (params_.hwnd) msg::SendMessage(params_.hwnd, NotifyMessage(params_), event, value);
}

void AgentHost::InitProgress(int mode, DebugLog* log) {
    if (mode != 0) {
        const PluginLoadResult r = progress_.OpenWindow();
        if (r.state == PluginLoad::kFailed && log) {
            // Without the plug-in the null view stands in: the transfer goes on.
            log->OutputDate();
            log->Output(("progress window: " + r.detail).c_str());
            log->LineFeed();
        }
    }
    msg::SendMessage(GetHwnd(), kMsgInitProgress, static_cast<uint32_t>(mode), 0);
}

void AgentHost::HideProgress() {
    if (params_.show_dialog) msg::SendMessage(GetHwnd(), kMsgHideProgress, 0, 0);
}

void AgentHost::OnProgress(const HXCOMM_TransProgress& progress) {
    // The window in this process follows every record.
    if (params_.show_dialog) {
        {
            std::lock_guard<std::mutex> hold(progress_lock_);
            pending_progress_ = progress;
        }
        msg::SendMessage(GetHwnd(), kMsgShowProgress, 0, 0);
    }
    // Between the first and the last figure of a file the caller's records are thinned out: at
    // most one every 50 ms.
    if (!progress_gate_.Due(progress, ProgressGate::Clock::now())) return;
    // The record is published even when nobody is told; a notified one stays as it is until
    // the next notification, since the send waits for the caller to have read it.
    const uint64_t address = control_.GetClientAddress(&progress);
    if (WantsProgress(params_)) {
        // Give the caller time to read the last record of the transfer before the end report.
        if (progress.status > 2) SleepMs(10);
        if (address != 0) {
            msg::SendMessage(params_.hwnd, NotifyMessage(params_), kEventProgress,
                             static_cast<int64_t>(address));
        }
    }
}

bool AgentHost::NextThreadMessage() {
    if (quit_seen_) return false;
    msg::Msg m;
    if (!msg::GetMessage(m) || m.message == msg::WM_QUIT) quit_seen_ = true;
    return !quit_seen_;
}

bool AgentHost::DrainThreadMessages() {
    msg::Msg m;
    while (!quit_seen_ && msg::PeekMessage(m, true)) {
        if (m.message == msg::WM_QUIT) quit_seen_ = true;
    }
    return !quit_seen_;
}

bool AgentHost::Pause(int ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (DrainThreadMessages()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) return true;
        msg::WaitMessage(static_cast<int>(left));
    }
    return false;
}

}  // namespace agents
